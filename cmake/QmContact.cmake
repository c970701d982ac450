# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# QM_CONTACT_ADDRESS (cmake/QmOptions.cmake) into what names it: contact.h for the About
# page (target qm_contact), the Debian copyright file that is installed, and the packages'
# contact (cmake/QmPackage.cmake).

# It lands in a C++ string, a mailto: link and "Name <address>" fields: one plain address.
if(NOT QM_CONTACT_ADDRESS MATCHES "^[^@ \t<>\"\\\\]+@[^@ \t<>\"\\\\]+$")
    message(FATAL_ERROR "QM_CONTACT_ADDRESS is \"${QM_CONTACT_ADDRESS}\"; give one e-mail "
                        "address, as in -DQM_CONTACT_ADDRESS=name@example.org")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/contact.h.in ${PROJECT_BINARY_DIR}/generated/contact.h
               @ONLY)
add_library(qm_contact INTERFACE)
# Included as "generated/contact.h", which says where it comes from.
target_include_directories(qm_contact INTERFACE ${PROJECT_BINARY_DIR})

set(QM_INSTALLED_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${QM_INSTALLED_COPYRIGHT}
               @ONLY)
