#include <QApplication>

#include "app_identity.h"
#include "qt_messages.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationDisplayName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral("0.0.1.53"));

    QtMessages messages;
    TForm1 form(messages);
    form.show(); // runs the start-up check first
    if (form.endRequested())
        return 0;
    return QApplication::exec();
}
