#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // One screen of a common desktop size, whatever the platform's default:
    // windows open at the size they would open at for a user.
    QTemporaryDir screens;
    const QString config = screens.path() + QStringLiteral("/screens.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1400, "height": 900,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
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
