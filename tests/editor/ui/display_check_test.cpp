/*
 * Feeds DisplayProblem a fake environment built from each case's map and a fixed reachability
 * answer, and expects a problem exactly where the table says. Every problem must be one line
 * starting with "LinguaDesk: ".
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/ui/DisplayCheck.h"

using namespace lingua::editor::ui;

using lingua::editor::ui::DisplayProblem;

TEST(DisplayProblem, NeedsADisplayOnlyForWindowSystemPlatforms)
{
    struct Case {
        std::map<std::string, std::string> env;
        bool reachable;
        bool problem;
    };
    const Case cases[] = {
        {{}, true, true},
        {{{"DISPLAY", ""}}, true, true},
        {{{"DISPLAY", ":0"}}, true, false},
        {{{"DISPLAY", ":0"}}, false, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true, false},
        {{{"QT_QPA_PLATFORM", "xcb"}}, true, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}}, true, true},
    };
    for (const Case& c : cases) {
        // Absent names give nullptr while present ones give their text, so an unset DISPLAY and an
        // empty one are separate cases.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const std::string problem = DisplayProblem(lookup, [&](const std::string&) { return c.reachable; });
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
        if (!problem.empty()) {
            EXPECT_EQ(problem.find('\n'), std::string::npos);
            EXPECT_EQ(problem.rfind("LinguaDesk: ", 0), 0u);
        }
    }
}
