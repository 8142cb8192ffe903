// The set-up tool's program: its run on the command line's arguments (DbSetup.h).
#include "app/DbSetup.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return core::runDbSetup(app.arguments(), out, err);
}
