# SPDX-License-Identifier: GPL-3.0-or-later
# The translations of the windows. Their sources are the .ts files under translations/, one
# per language, made from the texts of src/ui/ (Chinese, the source language) by lupdate and
# translated there; lrelease compiles each into a .qm catalogue at build time, which the
# window program carries as a resource (:/translations/NAME.qm).
find_program(LUMO_LUPDATE lupdate HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin NO_CACHE)
find_program(LUMO_LRELEASE lrelease HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin NO_CACHE)
if(NOT LUMO_LRELEASE OR NOT LUMO_LUPDATE)
  message(FATAL_ERROR "lupdate and lrelease are missing: install Debian's qt6-l10n-tools (scripts/install-deps)")
endif()

set(LUMO_TRANSLATION_SOURCES "${PROJECT_SOURCE_DIR}/translations/lumo-renamer_en.ts")

# The options every run of lupdate over the sources takes: no source locations (so that an
# edit elsewhere in a file leaves the .ts as it is), Chinese source texts.
set(LUMO_LUPDATE_OPTIONS -locations none -source-language zh_CN -extensions cpp,h -I "${PROJECT_SOURCE_DIR}/src" -silent)

# Compiles the catalogues and adds them to `target` as resources.
function(lumo_add_translations target)
  set(catalogues)
  foreach(source IN LISTS LUMO_TRANSLATION_SOURCES)
    get_filename_component(name "${source}" NAME_WE)
    set(catalogue "${CMAKE_CURRENT_BINARY_DIR}/translations/${name}.qm")
    add_custom_command(
      OUTPUT "${catalogue}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/translations"
      COMMAND "${LUMO_LRELEASE}" -silent "${source}" -qm "${catalogue}"
      DEPENDS "${source}"
      COMMENT "Compiling the translation ${name}"
      VERBATIM)
    set_source_files_properties("${catalogue}" PROPERTIES QT_RESOURCE_ALIAS "${name}.qm")
    list(APPEND catalogues "${catalogue}")
  endforeach()
  qt_add_resources(${target} translations PREFIX /translations FILES ${catalogues})
endfunction()

# `cmake --build BUILD --target lumo-lupdate` brings the .ts files up to date with the texts
# of the sources: new texts come in unfinished, texts no longer used go.
add_custom_target(lumo-lupdate
  COMMAND "${LUMO_LUPDATE}" ${LUMO_LUPDATE_OPTIONS} -no-obsolete "${PROJECT_SOURCE_DIR}/src/ui" -ts ${LUMO_TRANSLATION_SOURCES}
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Updating the translations from the sources"
  VERBATIM)
