#include "ui/ZamykanieOkien.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", "/tmp/morwik-test-runtime");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // the windows close as the program's do
    ui::UstawZamykanieOkien(app);
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);
    return RUN_ALL_TESTS();
}
