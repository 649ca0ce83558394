/*
 * Turns the session's replaced translations into one localised line. A text found in one file
 * names that file, and a text found in several gives the file count.
 */
#include "editor/ui/AlsoReplaces.h"

#include <QStringList>

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

QString AlsoReplacesText(const localisation::CLanguage* strings, const catalogue::CTextCatalogue& catalogue,
                         const std::vector<session::ReplacedText>& replaced, const QString& typed)
{
    QStringList texts;
    for (const session::ReplacedText& other : replaced) {
        const QString text = QString::fromStdString(other.text);
        // The text equal to what was typed is skipped, and so is a text with no files; when every
        // text is skipped, the function returns an empty string.
        if (text == typed || other.files.empty())
            continue;
        if (other.files.size() == 1)
            texts << UiString(strings, u"IDS_REPLACED_IN_FILE", "“%1” in %2")
                         .arg(text, QString::fromStdString(catalogue.FileName(other.files[0])));
        else
            texts << UiString(strings, u"IDS_REPLACED_IN_FILES", "“%1” in %2 files")
                         .arg(text, QString::number(other.files.size()));
    }
    if (texts.isEmpty())
        return {};
    return UiString(strings, u"IDS_ALSO_REPLACES", "Also replaces: %1").arg(texts.join(QStringLiteral(", ")));
}

} // namespace lingua::editor::ui
