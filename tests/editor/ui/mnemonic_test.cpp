// Alt and a letter must reach one control: within one menu, one dialog and
// the main window (its controls and the menu bar's titles), no letter is
// underlined twice, in every UI language of the demo.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include <map>

#include "tests/editor/ui/DemoDesk.h"

using namespace desk_test;

namespace {

struct Caption {
    QString text;
    QString where;
};

// What Alt+letter of a text with one '&' reaches; "&&" is a plain ampersand.
QString MnemonicOf(const QString& text)
{
    return QKeySequence::mnemonic(text).toString();
}

// The letters used more than once among `captions`, one line per letter.
QStringList Clashes(const QString& scope, const std::vector<Caption>& captions)
{
    std::map<QString, QStringList> users;
    for (const Caption& caption : captions) {
        const QString key = MnemonicOf(caption.text);
        if (!key.isEmpty())
            users[key] << caption.where + QStringLiteral(" \"") + caption.text + QLatin1Char('"');
    }
    QStringList lines;
    for (const auto& [key, texts] : users) {
        if (texts.size() > 1)
            lines << scope + QStringLiteral(": ") + key + QStringLiteral(" used by ") +
                         texts.join(QStringLiteral(", "));
    }
    return lines;
}

bool InsideMenu(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
            return true;
    }
    return false;
}

// The captions Alt+letter reaches inside `root`: buttons, group boxes, tabs
// and labels that hand their key to a buddy, as far as they show.
std::vector<Caption> ControlCaptions(const QWidget& root)
{
    std::vector<Caption> captions;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || InsideMenu(widget))
            continue;
        const QString where = QString::fromLatin1(widget->metaObject()->className());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            captions.push_back({button->text(), where});
        else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            captions.push_back({label->text(), where});
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            captions.push_back({group->title(), where});
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                captions.push_back({tabs->tabText(i), where});
        }
    }
    return captions;
}

std::vector<Caption> ItemCaptions(const QList<QAction*>& actions)
{
    std::vector<Caption> captions;
    for (const QAction* action : actions) {
        if (!action->isSeparator() && action->isVisible())
            captions.push_back({action->text(), QStringLiteral("item")});
    }
    return captions;
}

// Every menu below `menu`, and the clashes in each.
void MenuClashes(const QString& path, const QMenu& menu, QStringList& found)
{
    found << Clashes(path, ItemCaptions(menu.actions()));
    for (const QAction* action : menu.actions()) {
        if (action->menu())
            MenuClashes(path + QStringLiteral(" > ") + action->text(), *action->menu(), found);
    }
}

class Mnemonics : public ::testing::TestWithParam<DemoUiLanguage> {};

TEST_P(Mnemonics, NoLetterIsUsedTwiceInAMenuADialogOrTheMainWindow)
{
    DemoDesk desk(GetParam().systemLanguage);
    ASSERT_TRUE(desk.Loaded());
    lingua::editor::ui::CLinguaDeskDlg& window = desk.Window();
    QStringList found;

    desk.ShowPane(true);
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    std::vector<Caption> windowCaptions = ControlCaptions(window);
    for (const Caption& title : ItemCaptions(bar->actions()))
        windowCaptions.push_back({title.text, QStringLiteral("menu")});
    found << Clashes(QStringLiteral("main window"), windowCaptions);
    for (const QAction* title : bar->actions()) {
        if (title->menu())
            MenuClashes(title->text(), *title->menu(), found);
    }

    desk.ShowPane(false);
    for (const WindowDialog& dialog : DemoWindowDialogs()) {
        const bool opened = DemoDesk::WithDialog([&] { dialog.open(window); },
                                                 [&](QDialog& shown) {
                                                     // its context menus are menus of their own
                                                     found << Clashes(dialog.name, ControlCaptions(shown));
                                                 });
        // a command that is off (History without a journal) opens nothing
        EXPECT_TRUE(opened || !dialog.available(window)) << dialog.name.toStdString() << " did not open";
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(DemoLanguages, Mnemonics, ::testing::ValuesIn(DemoUiLanguages()),
                         [](const ::testing::TestParamInfo<DemoUiLanguage>& info) {
                             return std::string(info.param.code);
                         });

// The check itself: a clash is found, a doubled '&' and another letter are not.
TEST(MnemonicClashes, FindsALetterUsedTwiceWhateverItsCase)
{
    const struct {
        std::vector<Caption> captions;
        bool clash;
    } cases[] = {
        {{{"&Import", "a"}, {"Translation &memory", "b"}}, false},
        {{{"I&mport", "a"}, {"Translation &memory", "b"}}, true},
        {{{"&Volet", "a"}, {"A&vertissements", "b"}}, true},
        {{{"Save && &close", "a"}, {"&Stop", "b"}}, false},
        {{{"OK(&O)", "a"}, {"&Open", "b"}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Clashes(QStringLiteral("test"), c.captions).isEmpty(), c.clash) << c.captions[0].text.toStdString();
}

} // namespace
