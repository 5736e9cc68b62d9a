# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers

# Flags for our own targets only; third-party headers come in as SYSTEM through Qt's targets.
function(zirmel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER QT_NO_FOREACH)
  if(ZIRMEL_PCH)
    # A precompiled header the compiler cannot use costs time silently; say so instead.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

# Precompiled headers: Qt and standard headers that most files of our targets include. Only
# headers from outside the project, so that a change of ours never rebuilds them. GCC takes a
# precompiled header only where the compile definitions it tests agree (QT_GUI_LIB and
# QT_WIDGETS_LIB, for QTest), so there are three: the libraries share zirmel_core's, the tests
# zirmel_testsupport's, the window tests zirmel_testgui's; the windows library has its own.
# Every file of such a target sees these headers first: a file that must stay free of Qt headers
# (glib's names clash with Qt's keywords, so an mdbtools wrapper) sets the source property
# SKIP_PRECOMPILE_HEADERS. Build with -DZIRMEL_PCH=OFF to see whether a file includes all it uses.
set(ZIRMEL_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QFile> <QHash> <QList> <QMap> <QObject> <QSet> <QString>
  <QStringList> <QVariant> <algorithm> <functional> <memory> <optional> <vector>)
set(ZIRMEL_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit>
  <QMessageBox> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
set(ZIRMEL_PCH_TEST <QTemporaryDir> <QTest>)

# zirmel_precompile(<target> OWN <headers...>) or zirmel_precompile(<target> REUSE <owner>).
function(zirmel_precompile target mode)
  if(NOT ZIRMEL_PCH)
    return()
  endif()
  if(mode STREQUAL "OWN")
    target_precompile_headers(${target} PRIVATE ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${ARGN})
  endif()
endfunction()

# The tests' mocs_compilation.cpp is empty (a test includes its moc output in its own source,
# the test helpers have none): loading a precompiled header there costs more than the file.
function(zirmel_skip_pch_for_moc target)
  if(ZIRMEL_PCH)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# zirmel_add_library(<folder> SOURCES ... [DEPS ...]) builds the static library zirmel_<folder>.
function(zirmel_add_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target zirmel_${folder})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  zirmel_target_defaults(${target})
  if(folder STREQUAL "core")
    zirmel_precompile(${target} OWN ${ZIRMEL_PCH_CORE})
  else()
    zirmel_precompile(${target} REUSE zirmel_core)
  endif()
endfunction()

# zirmel_add_test(<subsystem> <unit> [GUI] [LIBS ...] [SOURCES ...]) builds
# tests/<subsystem>/tst_<unit>.cpp. GUI tests run with the offscreen platform. The shared helpers
# are libraries (zirmel_testsupport always, zirmel_testdb for club databases); a helper source
# named in SOURCES links its library rather than being compiled once more.
function(zirmel_add_test subsystem unit)
  cmake_parse_arguments(ARG "GUI" "" "LIBS;SOURCES" ${ARGN})
  set(target tst_${subsystem}_${unit})
  set(sources)
  set(libs ${ARG_LIBS})
  foreach(source ${ARG_SOURCES})
    get_filename_component(name ${source} NAME)
    if(name STREQUAL "dbtestutil.cpp" OR name STREQUAL "resultfixture.cpp")
      list(APPEND libs zirmel_testdb)
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/tst_${unit}.cpp ${sources})
  target_link_libraries(${target} PRIVATE Qt6::Test zirmel_testsupport ${libs})
  zirmel_target_defaults(${target})
  zirmel_skip_pch_for_moc(${target})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE zirmel_testgui)
    zirmel_precompile(${target} REUSE zirmel_testgui)
  else()
    zirmel_precompile(${target} REUSE zirmel_testsupport)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Message checks read the language files of the build.
  add_dependencies(${target} zirmel_language_files)
  add_test(NAME ${subsystem}/${unit} COMMAND ${target})
  # The offscreen screen of a club's desktop (its default is 800x600, smaller than the main window).
  set(env "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen.json"
          "ZIRMEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
          "ZIRMEL_BINARY_DIR=${PROJECT_BINARY_DIR}"
          "ZIRMEL_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared")
  set_tests_properties(${subsystem}/${unit} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
