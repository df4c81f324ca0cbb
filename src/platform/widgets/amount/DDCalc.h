#pragma once

#include "platform/format/Currency.h"

#include <QLineEdit>
#include <functional>

// The calculator-style amount field: holds an amount as Currency and shows it in its number
// format. Typed text is taken when the field loses the focus or on Enter; text that is not an
// amount (ParseAmount) puts back the value the field held and is named to the user through
// the refusal notice.
class DDCalc : public QLineEdit
{
    Q_OBJECT
public:
    // Tells the user that a typed text is not an amount; the program sets it once for every
    // field (the platform knows no message texts). None: the text is refused silently.
    // Returns the notice it replaces.
    using RefusalNotice = std::function<void(const QString& typed)>;
    static RefusalNotice setRefusalNotice(RefusalNotice notice);

    explicit DDCalc(QWidget* parent = nullptr);

    Currency Value() const { return m_value; }
    // Sets the value and shows it formatted.
    void setValue(Currency value);

    QString NumberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString& format);

    // Reads the typed text into the value now (also run by focus loss and Enter). True when
    // the text was an amount (an emptied field keeps its value); otherwise the value stays,
    // the field shows it again and the refusal notice names the text.
    bool commitText();

Q_SIGNALS:
    // After the field has taken its text on losing the focus.
    void LostFocus();
    // A key pressed in the field, as a character code (13 for Enter, after the text is taken).
    void KeyPress(int keyAscii);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();

    Currency m_value;
    QString m_numberFormat = QStringLiteral("0.00");
};
