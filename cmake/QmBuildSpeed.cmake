# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Qt headers nearly every source of the editor and its tests includes. A short list on
# purpose: GCC loads the whole precompiled header for each source, and with Qt's umbrella
# headers (<QtWidgets>: 370 MB with debug information) loading it costs more than parsing
# saves; with these, a widget source compiles in about half the time.
set(QM_QT_PRECOMPILED_HEADERS
    <QtCore/QObject>
    <QtCore/QString>
    <QtCore/QStringList>
    <QtCore/QList>
    <QtCore/QVariant>
    <QtGui/QFont>
    <QtWidgets/QApplication>
    <QtWidgets/QBoxLayout>
    <QtWidgets/QCheckBox>
    <QtWidgets/QComboBox>
    <QtWidgets/QLabel>
    <QtWidgets/QLineEdit>
    <QtWidgets/QMenu>
    <QtWidgets/QPushButton>
    <QtWidgets/QTabWidget>
    <QtWidgets/QTableView>
    <QtWidgets/QWidget>)

# qm_precompile_qt_headers(TARGET [HEADER...]): TARGET's sources are compiled with the Qt
# headers above, and the given ones, precompiled once for the target.
function(qm_precompile_qt_headers target)
    target_precompile_headers(${target} PRIVATE ${QM_QT_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
