# VELMAR_PCH=OFF builds without the precompiled header, so that ccache can
# share objects between several checkouts of the tree (see scripts/build.sh).
option(VELMAR_PCH "Use one precompiled header for every target" ON)

# Shared compile settings of every target of the terminal.

set(VELMAR_PCH_HEADERS
  <QString>
  <QStringList>
  <QByteArray>
  <QDateTime>
  <QObject>
  <QHash>
  <QList>
  <QVariant>
  <memory>
  <optional>
  <functional>
  <vector>
  <string>
  <variant>
  <nlohmann/json.hpp>
  <qcoro/qcorotask.h>
)

# The test programs' header adds the test framework to the one above.
set(VELMAR_TEST_PCH_HEADERS
  ${VELMAR_PCH_HEADERS}
  <gtest/gtest.h>
  <gmock/gmock.h>
)

# The screens (each display feature's module), the shell's root view and its
# GUI-free half (registry, routes, start-up) are built at -O1 with a low
# inlining threshold: their controllers and state machines answer a tap, a
# reply or a timer, never a loop over thousands of rows, yet they were half
# of a Release build's compile time, most of it the optimizer inlining the
# blocs' event variants, nlohmann::json and coroutines into every handler
# (a large settings batch: 61 s at -O2, 49 s at -O1, 40 s with the lower
# threshold). The engines, data, server, printing and the component kit they
# call keep -O2. A -O1 source loads the -O2 precompiled header: clang only
# refuses one built with optimization off when the source has it on, or the
# reverse.
set(VELMAR_DISPLAY_OPTIMIZE "-O1;SHELL:-mllvm -inline-threshold=25" CACHE STRING
  "Optimization flags of the screens and the shell in Release builds")
function(velmar_display_optimization target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT VELMAR_OPTIMIZE STREQUAL "-O2")
    return()
  endif()
  if(target MATCHES "^velmar_display_" OR target STREQUAL "velmar_shell" OR target STREQUAL "velmar_app")
    target_compile_options(${target} PRIVATE ${VELMAR_DISPLAY_OPTIMIZE})
  endif()
endfunction()

# Three precompiled headers in all: velmar_core's, reused by the libraries and
# programs of the terminal, velmar_test_support's own, and velmar_test_pch's,
# reused by every program that links the test support. Each is over 100 MB, and one per program can
# fill a small disk. The programs only add definitions that these headers
# never read (QT_GUI_LIB, QT_TESTLIB_LIB, ...); a definition they share must
# keep its value, or the compiler would refuse the header.
function(velmar_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # A header stamped with its build time would never match in ccache.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING)
  # QML modules: qmlcachegen's ahead-of-time C++ for bindings costs several
  # seconds of -O2 compile per QML file and buys little on screens that are
  # built once; the byte code still checks and precompiles every file.
  get_target_property(qml_uri ${target} QT_QML_MODULE_URI)
  if(qml_uri)
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS "--only-bytecode")
  endif()
  velmar_display_optimization(${target})
  if(NOT VELMAR_PCH)
    return()
  endif()
  # The C++ that qmlcachegen writes for each QML file (a byte array and its
  # registration) includes almost nothing: loading the precompiled header
  # would cost it several seconds of the few it takes.
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "/\\.rcc/qmlcache/|_qmltyperegistrations\\.cpp$")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  if(VELMAR_UNITY)
    velmar_enable_unity(${target})
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  # The test programs' own code (fixtures, assertions) takes most of an
  # optimized build: the cases compile without optimization, a third faster,
  # and the support they run on (the simulated back office, scripted peers)
  # at -O1, while the code under test keeps the build type's level. The
  # benchmarks keep it too, since what they inline is what they measure.
  # Each level has its own precompiled header: a header is only taken at the
  # level it was built with.
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND VELMAR_OPTIMIZE STREQUAL "-O2" AND target_dir MATCHES "/tests$")
    if(target STREQUAL "velmar_test_support")
      target_compile_options(${target} PRIVATE -O1)
    elseif(velmar_test_support IN_LIST links)
      target_compile_options(${target} PRIVATE -O0)
    endif()
  endif()
  if(target STREQUAL "velmar_core")
    target_precompile_headers(${target} PRIVATE ${VELMAR_PCH_HEADERS})
  elseif(target STREQUAL "velmar_test_support" OR target STREQUAL "velmar_test_pch")
    target_precompile_headers(${target} PRIVATE ${VELMAR_TEST_PCH_HEADERS})
  elseif(velmar_test_support IN_LIST links AND target_dir MATCHES "/tests$")
    target_precompile_headers(${target} REUSE_FROM velmar_test_pch)
  elseif(velmar_test_support IN_LIST links)
    target_precompile_headers(${target} REUSE_FROM velmar_test_support)
  else()
    target_precompile_headers(${target} REUSE_FROM velmar_core)
  endif()
endfunction()

# Collects the sources of the given folders (relative to CMAKE_CURRENT_SOURCE_DIR).
# Globbing keeps feature folders self-contained: a new file needs no list edit.
function(velmar_collect_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Unity builds compile a target's sources a batch at a time, which saves most
# of the time spent instantiating the same templates in every file. They need
# the precompiled header's settings, so VELMAR_PCH=OFF builds without them.
# A batch is one translation unit: two sources of a library that give the
# same name to a helper of their own (in an anonymous namespace or static)
# fail to compile together, or for functions overload each other silently,
# so such helpers carry names of their own file (scripts/check-unity-names.py
# --all checks the functions, constants and types of every target).
option(VELMAR_UNITY "Compile each target's sources in batches (needs VELMAR_PCH)" ON)
set(VELMAR_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
# The test programs compile without optimization, so most of a batch's time
# is parsing and instantiating what every test file shares (the fixtures,
# gtest, the engines' headers): twice the files a batch cost a fifth less
# of the ui tests' compile time (431 against 544 CPU seconds), and twice
# again (32) a further 30 % of two batches (51 against 73 CPU seconds, 1.3 GB
# at most). The optimized libraries gain nothing from larger batches (two
# data batches cost 66 CPU seconds together against 60 apart): theirs stay
# at 8, which keeps a rebuild after a change small.
set(VELMAR_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Sources per unity batch of a test program")

# Turns on the unity build of a target: its own sources, in their listed
# order, fill batches of VELMAR_UNITY_BATCH_SIZE (of
# VELMAR_UNITY_TEST_BATCH_SIZE in a test program), and the C++ that
# qmlcachegen writes for its QML files batches of 16 (each file mostly
# parses the same private QML header and keeps its names in a namespace of
# its own). What else the build generates (moc, resources, type
# registrations) compiles on its own.
function(velmar_enable_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(own)
  set(qml)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(source MATCHES "/\\.rcc/qmlcache/.*_qml\\.cpp$")
      list(APPEND qml ${source})
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    if(source MATCHES "^${PROJECT_SOURCE_DIR}/(src|tests|bench)/")
      list(APPEND own ${source})
    endif()
  endforeach()
  set(size ${VELMAR_UNITY_BATCH_SIZE})
  get_target_property(links ${target} LINK_LIBRARIES)
  if(source_dir MATCHES "/tests$" AND velmar_test_support IN_LIST links)
    set(size ${VELMAR_UNITY_TEST_BATCH_SIZE})
  endif()
  _velmar_unity_groups(${target} batch ${size} ${own})
  _velmar_unity_groups(${target} qml_batch 16 ${qml})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Puts the given sources of `target`, in order, into unity groups
# <prefix>_0, <prefix>_1, ... of `size` files each.
function(_velmar_unity_groups target prefix size)
  set(group)
  set(count 0)
  foreach(source IN LISTS ARGN)
    list(APPEND group ${source})
    list(LENGTH group length)
    if(length EQUAL size)
      set_source_files_properties(${group} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${prefix}_${count}")
      math(EXPR count "${count} + 1")
      set(group)
    endif()
  endforeach()
  if(group)
    set_source_files_properties(${group} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${prefix}_${count}")
  endif()
endfunction()

# One library per layer, velmar_<layer>, from every source below the layer's
# folder (less the folders given after EXCLUDE, relative to it), linking the
# layers below it given after LINKS. Engine layers link no GUI.
#   velmar_add_layer(<layer> [EXCLUDE <folder>...] [LINKS <target>...])
function(velmar_add_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE;LINKS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(folder IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}(/|$)")
  endforeach()
  list(SORT sources)
  add_library(velmar_${layer} STATIC ${sources})
  target_link_libraries(velmar_${layer} PUBLIC ${arg_LINKS})
  velmar_target_defaults(velmar_${layer})
  # The QML modules above reach some of the layer's types as foreign types.
  qt_extract_metatypes(velmar_${layer})
endfunction()
