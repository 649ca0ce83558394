#pragma once
// Tools › Your words: the words the translator added to the spelling
// dictionaries, to see, remove and add. OK writes the list whole.

#include <QDialog>

#include <set>
#include <string>

namespace lingua::editor::localisation {
class CLanguage;
}
class QLabel;
class QLineEdit;
class QListWidget;

namespace lingua::editor::ui {

class UserWordsDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_WORDS = 1231;
    static constexpr int IDC_NEW_WORD = 1232;
    static constexpr int IDC_ADD_WORD = 1233;
    static constexpr int IDC_REMOVE_WORDS = 1234;
    static constexpr int IDC_WORD_PROBLEM = 1235;

    // Shows the words of the file at `path`.
    UserWordsDlg(const localisation::CLanguage* strings, bool rightToLeft, std::string path, QWidget* parent = nullptr);

    QStringList Words() const;

    // Adds the typed word; false, with the reason shown, when it is none.
    bool AddTyped();
    void RemoveSelected();

    // OK writes the list; a list that cannot be written is told and the
    // dialog stays open.
    void accept() override;

private:
    const localisation::CLanguage* m_strings;
    bool m_rightToLeft;
    std::string m_path;
    QListWidget* m_words;
    QLineEdit* m_newWord;
    QLabel* m_problem;
    // The words the file held when the dialog opened.
    std::set<std::string> m_shownFirst;
};

} // namespace lingua::editor::ui
