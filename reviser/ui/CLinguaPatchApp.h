#pragma once
// The application object of LinguaPatch's windowed run.

#include <QApplication>

namespace lingua::reviser::ui {

class CLinguaPatchApp : public QApplication {
    Q_OBJECT
public:
    CLinguaPatchApp(int& argc, char** argv);

    // Shows the progress window, runs the main flow behind it and returns
    // its exit code once the flow has finished.
    int Run(bool silent);
};

} // namespace lingua::reviser::ui
