#pragma once
// Tools › Glossary files… and Tools › Your words…: the files the quality
// checks read besides the dictionaries, chosen and kept by the user.

#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace lingua::editor::catalogue {
struct AppContext;
}
class QAction;
class QMenu;
class QWidget;

namespace lingua::editor::ui {

class QualityFileCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int ID_GLOSSARY_FILES = 32970;
    static constexpr int ID_USER_WORDS = 32971;

    QualityFileCommands(QWidget* window, catalogue::AppContext& context, std::string programFolder);

    using AddCommand = std::function<QAction*(QMenu*, int id, const QString& caption, bool nameFromFile)>;
    void AddTo(QMenu* tools, const AddCommand& addCommand);

    // False when `id` is none of these commands.
    bool OnCommand(int id);

    void OnGlossaryFiles();
    void OnUserWords();

private:
    QWidget* m_window;
    catalogue::AppContext& m_context;
    std::string m_programFolder;
};

} // namespace lingua::editor::ui
