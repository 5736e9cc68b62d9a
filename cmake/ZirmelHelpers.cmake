# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers

# Flags for our own targets only; third-party headers come in as SYSTEM through Qt's targets.
function(zirmel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER QT_NO_FOREACH)
endfunction()

# zirmel_add_library(<folder> SOURCES ... [DEPS ...]) builds the static library zirmel_<folder>.
function(zirmel_add_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target zirmel_${folder})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  zirmel_target_defaults(${target})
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
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Message checks read the language files of the build.
  add_dependencies(${target} zirmel_language_files)
  add_test(NAME ${subsystem}/${unit} COMMAND ${target})
  set(env "QT_QPA_PLATFORM=offscreen"
          "ZIRMEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
          "ZIRMEL_BINARY_DIR=${PROJECT_BINARY_DIR}"
          "ZIRMEL_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared")
  set_tests_properties(${subsystem}/${unit} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
