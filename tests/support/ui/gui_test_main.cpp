#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows keep the user's choices; tests keep theirs away from the
    // real configuration folder.
    QTemporaryDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig.path());
    // and their translation memory away from the user's own
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
