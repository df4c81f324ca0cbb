#pragma once

#include <QString>

class VSPrinter;

// The body font object that VSPrinter::Font() hands out: setting its size or weight sets the
// renderer's body font for what follows, as vp.Font().setSize(12) reads in the reports.
class VSFont
{
public:
    explicit VSFont(VSPrinter& printer) : m_printer(&printer) {}

    double Size() const;
    void setSize(double points);
    bool Bold() const;
    void setBold(bool bold);
    QString Name() const;
    void setName(const QString& name);

private:
    VSPrinter* m_printer;
};
