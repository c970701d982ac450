#include <QApplication>

#include "app_identity.h"
#include "qt_messages.h"
#include "tform1.h"
#include "version.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // No display name: Qt would append it to every other window's title on X11, and the
    // dialogs' captions must read exactly "Error" and "Confirm".
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(QM_FILE_VERSION));

    QtMessages messages;
    TForm1 form(messages);
    messages.setWindow(&form);
    form.show(); // runs the start-up check first
    if (form.endRequested())
        return 0;
    return QApplication::exec();
}
