# The interface in the user's language: translations/dayvex_<lang>.ts (the English texts are the
# sources) built into .qm files beside the day-mark bitmaps, in the build tree and installed
# alike, where the window program looks for them at start. `cmake --build build --target
# dayvex_lupdate` brings the .ts files up to date with the sources.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(DAYVEX_TS_FILES
    ${PROJECT_SOURCE_DIR}/translations/dayvex_de.ts
    ${PROJECT_SOURCE_DIR}/translations/dayvex_fr.ts
    ${PROJECT_SOURCE_DIR}/translations/dayvex_es.ts)
set(DAYVEX_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations)
set_source_files_properties(${DAYVEX_TS_FILES} PROPERTIES OUTPUT_LOCATION ${DAYVEX_TRANSLATIONS_DIR})
qt_add_lrelease(dayvex-gui TS_FILES ${DAYVEX_TS_FILES} QM_FILES_OUTPUT_VARIABLE dayvex_qm_files
                NO_GLOBAL_TARGET)
install(FILES ${dayvex_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/dayvex/translations)

file(GLOB_RECURSE dayvex_translated_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h)
# The core's texts (platform/coretexts.h) are found by the names of its calls and markers.
add_custom_target(dayvex_lupdate
    COMMAND Qt6::lupdate -no-obsolete -locations none
            -tr-function-alias translate+=coreText,QT_TRANSLATE_NOOP+=DAYVEX_TEXT_NOOP
            ${dayvex_translated_sources}
            -ts ${DAYVEX_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
