/*
 * Forwards each font property to the owning VSPrinter's body font settings; a VSFont keeps no
 * state, so changes apply to later output.
 */
#include "platform/report/VSFont.h"

#include "platform/report/VSPrinter.h"

double VSFont::Size() const { return m_printer->FontSize(); }
void VSFont::setSize(double points) { m_printer->setFontSize(points); }
bool VSFont::Bold() const { return m_printer->FontBold(); }
void VSFont::setBold(bool bold) { m_printer->setFontBold(bold); }
QString VSFont::Name() const { return m_printer->FontName(); }
void VSFont::setName(const QString& name) { m_printer->setFontName(name); }
