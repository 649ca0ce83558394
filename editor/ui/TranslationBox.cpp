#include "editor/ui/TranslationBox.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "editor/catalogue/EditedText.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/TextDirection.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

QPlainTextEdit* MakeTextBox(QWidget* parent, bool readOnly, bool wrap)
{
    auto* box = new QPlainTextEdit(parent);
    box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setReadOnly(readOnly);
    box->setTabChangesFocus(true);
    // A tab or a no-break space must not pass for a plain space: spaces show
    // as dots, no-break spaces as circles and tabs as arrows.
    QTextOption option = box->document()->defaultTextOption();
    option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
    box->document()->setDefaultTextOption(option);
    // The text reads in its own direction, whatever the window's: an Arabic
    // translation right to left from the right edge, English as ever.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        QTextOption own = box->document()->defaultTextOption();
        const Qt::LayoutDirection direction = OwnDirection(box->document()->toRawText(), box->layoutDirection());
        if (own.textDirection() != direction) {
            own.setTextDirection(direction);
            // the plain text layout aligns by the absolute side only
            own.setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
            box->document()->setDefaultTextOption(own);
        }
    });
    return box;
}

QString TypedText(const QString& original, const QPlainTextEdit& box)
{
    // The raw text keeps no-break spaces and separators that toPlainText()
    // would change; EditedText gives untouched characters their old form.
    return QString::fromStdU16String(
        catalogue::EditedText(original.toStdU16String(), box.document()->toRawText().toStdU16String()));
}

void CopyEnglishInto(QPlainTextEdit& box, const QString& english)
{
    QTextCursor cursor = box.textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString::fromStdU16String(catalogue::BoxText(english.toStdU16String())));
    box.setTextCursor(cursor);
}

QString WithoutTrailingBreaks(QString text)
{
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString DifferingSymbolMessage(const localisation::CLanguage* strings, const QString& english, const QString& typed)
{
    const auto symbol = catalogue::FirstDifferingSymbol(english.toStdU16String(), typed.toStdU16String());
    if (!symbol)
        return {};
    const std::u16string tableText = UiString(strings, u"IDS_ERROR_SYMBOL_NOTEQUAL").toStdU16String();
    return QString::fromStdU16String(catalogue::SymbolMessage(tableText, *symbol));
}

bool RefuseDifferingSymbols(QWidget* parent, const localisation::CLanguage* strings, bool catalogueRightToLeft,
                            const QString& english, const QString& typed)
{
    const QString message = DifferingSymbolMessage(strings, english, typed);
    if (message.isEmpty())
        return false;
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = message;
    request.rightToLeft = catalogueRightToLeft;
    MessageBoxes::Show(parent, request);
    return true;
}

} // namespace lingua::editor::ui
