#pragma once
// Helpers of the end-to-end tests that run a real LinguaPatch through Save.

#include <gtest/gtest.h>

#include <QString>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editor/ui/CLinguaDeskDlg.h"
#include "tests/editor/ui/MainWindowDriver.h"

namespace end_to_end {

// The temporary reviser is started like any program: with no display in its
// environment it works on the terminal, and with no terminal it asks nothing.
class ConsoleReviserEnvironment {
public:
    explicit ConsoleReviserEnvironment(const std::string& registryFile)
    {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LINGUA_REGISTRY_FILE"}) {
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
            unsetenv(name);
        }
        setenv("LINGUA_REGISTRY_FILE", registryFile.c_str(), 1);
        if (!std::freopen("/dev/null", "r", stdin))
            ADD_FAILURE() << "stdin stays a terminal";
    }
    ~ConsoleReviserEnvironment()
    {
        unsetenv("LINGUA_REGISTRY_FILE");
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// As the user does it: searches `search`, double-clicks the first row and
// enters `newText` in the edit dialog.
inline void EditFirstRow(lingua::editor::ui::CLinguaDeskDlg& window, const QString& search, const QString& newText)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    desk_test::MainWindowDriver::EditRow(window, search, 0, newText);
    ASSERT_EQ(window.ResultList()->Text(0, 1), newText);
}

} // namespace end_to_end
