#pragma once
// What the window tests' main sets on its application before the tests run, as the
// program's main does: the windows close through the program's closing filter, and Qt's own
// texts (the boxes' "&Tak", "&Nie") are Polish.
#include "ui/ZamykanieOkien.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace testsupport {

inline void przygotujAplikacje(QApplication& app)
{
    ui::UstawZamykanieOkien(app);
    auto* qtbase = new QTranslator(&app);
    if (qtbase->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtbase);
}

} // namespace testsupport
