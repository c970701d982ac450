/* SPDX-FileCopyrightText: 2026 the Quartermaster developers
   SPDX-License-Identifier: GPL-3.0-or-later

   The code that runs while the editor starts, placed together ahead of the rest (ELF
   linkers, GNU ld and lld alike). Linux maps a program's code in blocks of 64 KiB as it is
   first run: the 60 KiB or so that run at start, left where the libraries' order puts them,
   lie strewn over nearly every block of the program and make most of it resident at once.
   A file missing here, or one that no longer runs at start, only costs memory. */
SECTIONS
{
  .text.startup_code :
  {
    /* Static initialisers, the program's entry and main, then the files whose code runs
       at start, each with the inline functions it instantiated first. */
    *(.text.startup .text.startup.*)
    *crt1.o(.text)
    *quartermaster.dir/main.cpp.o(.text .text._Z*)
    *quartermaster.dir/*qrc_qm_icons.cpp.o(.text .text._Z*)
    *libqm_app.a:tform1.cpp.o(.text .text._Z*)
    *libqm_app.a:qt_messages.cpp.o(.text .text._Z*)
    *libqm_app.a:start_folder.cpp.o(.text .text._Z*)
    *libqm_app.a:window_icon.cpp.o(.text .text._Z*)
    *libqm_app.a:about_page.cpp.o(.text .text._Z*)
    *libqm_app.a:link_label.cpp.o(.text .text._Z*)
    *libqm_app.a:category_page.cpp.o(.text .text._Z*)
    *libqm_app.a:classic_font.cpp.o(.text .text._Z*)
    *libqm_app.a:compact_tab_style.cpp.o(.text .text._Z*)
    *libqm_app.a:page_builder.cpp.o(.text .text._Z*)
    *libqm_app.a:game_document.cpp.o(.text .text._Z*)
    *libqm_app.a:mocs_compilation.cpp.o(.text .text._Z*)
    *libqm_stats.a:categories.cpp.o(.text .text._Z*)
    *libqm_statsfile.a:page_part.cpp.o(.text .text._Z*)
    *libqm_statsfile.a:field_ref.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:open_game.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:game_file.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:backup.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:backup_check.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:stale_temps.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:temp_copy.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:whole_file.cpp.o(.text .text._Z*)
    *libqm_gamefile_shipped.a:platform_posix.cpp.o(.text .text._Z*)
    /* Little of these runs at start: last, so that the rest of them trails off. */
    *libqm_app.a:tform1_units.cpp.o(.text .text._Z*)
    *libqm_app.a:stats_file_actions.cpp.o(.text .text._Z*)
  }
}
INSERT BEFORE .text;
