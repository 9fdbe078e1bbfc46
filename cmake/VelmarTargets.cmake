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

# Two precompiled headers in all: velmar_core's, reused by the libraries and
# programs of the terminal, and velmar_test_support's, reused by every program
# that links the test support. Each is over 100 MB, and one per program can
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
  if(NOT VELMAR_PCH)
    return()
  endif()
  if(VELMAR_UNITY)
    velmar_enable_unity(${target})
  endif()
  # The C++ that qmlcachegen writes for each QML file (a byte array and its
  # registration) includes almost nothing: loading the precompiled header
  # would cost it several seconds of the few it takes.
  get_target_property(sources ${target} SOURCES)
  set(qml_batch)
  set(qml_batches 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "/\\.rcc/qmlcache/|_qmltyperegistrations\\.cpp$")
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    # Each file mostly parses the same private QML header: a batch parses
    # it once. Their names live in a namespace of their own per file.
    if(VELMAR_UNITY AND source MATCHES "/\\.rcc/qmlcache/.*_qml\\.cpp$")
      list(APPEND qml_batch ${source})
      list(LENGTH qml_batch size)
      if(size EQUAL 16)
        set_source_files_properties(${qml_batch} PROPERTIES UNITY_GROUP "qml_batch_${qml_batches}")
        math(EXPR qml_batches "${qml_batches} + 1")
        set(qml_batch)
      endif()
    endif()
  endforeach()
  if(qml_batch)
    set_source_files_properties(${qml_batch} PROPERTIES UNITY_GROUP "qml_batch_${qml_batches}")
  endif()
  # A target whose headers declare no Qt meta-object still gets a
  # mocs_compilation.cpp, empty, which would load the header for nothing.
  set(declares_meta_objects FALSE)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$" AND NOT declares_meta_objects)
      get_filename_component(header ${source} ABSOLUTE)
      file(STRINGS ${header} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(meta)
        set(declares_meta_objects TRUE)
      endif()
    endif()
  endforeach()
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc AND NOT declares_meta_objects)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  # The test programs' own code (fixtures, assertions, scripted peers) takes
  # most of an optimized build; -O1 compiles it a fifth faster, while the
  # code under test keeps the build type's level. The benchmarks keep it too,
  # since what they inline from the headers is what they measure.
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND VELMAR_OPTIMIZE STREQUAL "-O2" AND target_dir MATCHES "/tests$" AND
     (target STREQUAL "velmar_test_support" OR velmar_test_support IN_LIST links))
    target_compile_options(${target} PRIVATE -O1)
  endif()
  if(target STREQUAL "velmar_core")
    target_precompile_headers(${target} PRIVATE ${VELMAR_PCH_HEADERS})
  elseif(target STREQUAL "velmar_test_support")
    target_precompile_headers(${target} PRIVATE ${VELMAR_TEST_PCH_HEADERS})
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
option(VELMAR_UNITY "Compile each target's sources in batches (needs VELMAR_PCH)" ON)
set(VELMAR_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

# The lines of a file that start at the first column (declarations at the top
# level of a namespace, as clang-format lays them out), without preprocessor
# lines and comments.
function(velmar_top_level_lines file out_var)
  file(READ "${file}" text)
  # Semicolons and brackets would split or join CMake list elements.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX MATCHALL "\n[^ \n#/][^\n]*" lines "${text}")
  set(${out_var} ${lines} PARENT_SCOPE)
endfunction()

# The name that a top-level declaration line declares: a type's, an alias's,
# or the last word before a function's or variable's parenthesis, brace or
# initializer; empty when the line names nothing.
function(velmar_declared_name line out_var)
  set(name "")
  # Attributes ("[[nodiscard]]", read with their brackets turned round) and
  # template arguments ("std::function<Json(const Json&)>") name nothing.
  string(REGEX REPLACE "\\(\\([^)]*\\)\\) *" "" line "${line}")
  foreach(pass RANGE 2)
    string(REGEX REPLACE "<[^<>]*>" "" line "${line}")
  endforeach()
  if(line MATCHES "^(struct|class|enum class|enum|union|using) +([A-Za-z_][A-Za-z0-9_]*)")
    set(name ${CMAKE_MATCH_2})
  else()
    string(REGEX REPLACE "[(={,].*" "" head "${line}")
    # "Type Owner::member(": a definition of a member, not a name of its own.
    if(NOT head MATCHES "::[A-Za-z_][A-Za-z0-9_]*[ *&]*$" AND head MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ *&]*$")
      set(name ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out_var} "${name}" PARENT_SCOPE)
endfunction()

# The names a source file keeps to itself: those declared at the top level of
# its anonymous namespaces (as clang-format lays them out) and its static
# functions and variables, into `out_var`; and the names it brings into the
# global namespace by using-declarations ("json::text"), into `imports_var`.
function(velmar_file_local_names file out_var imports_var)
  velmar_top_level_lines("${file}" lines)
  set(names)
  set(imports)
  set(inside FALSE)
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 1 -1 line)
    if(line MATCHES "^namespace {")
      set(inside TRUE)
      continue()
    endif()
    if(line MATCHES "^}  // namespace$")
      set(inside FALSE)
      continue()
    endif()
    if(line MATCHES "^using +([A-Za-z_0-9:]+::([A-Za-z_][A-Za-z0-9_]*)),")
      list(APPEND imports ${CMAKE_MATCH_1})
      continue()
    endif()
    if(NOT inside AND NOT line MATCHES "^static ")
      continue()
    endif()
    # Macro calls (TEST_F, Q_LOGGING_CATEGORY) and what carries no name.
    if(line MATCHES "^([A-Z][A-Z0-9_]*\\(|template|namespace|}|extern|public|private|protected)")
      continue()
    endif()
    velmar_declared_name("${line}" name)
    list(APPEND names ${name})
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
  set(${imports_var} ${imports} PARENT_SCOPE)
endfunction()

# The names that the project's headers declare at the top level of the global
# namespace (as clang-format lays them out), read once per configure. A source
# whose own local name is among them would make the name ambiguous in a batch
# with any file that includes that header. `scope` "src" reads the headers
# under src/ only (what the libraries and the terminal can include), "all"
# those of the tests as well.
function(velmar_header_global_names scope out_var)
  get_property(known GLOBAL PROPERTY VELMAR_HEADER_GLOBALS_${scope} SET)
  if(known)
    get_property(names GLOBAL PROPERTY VELMAR_HEADER_GLOBALS_${scope})
    set(${out_var} ${names} PARENT_SCOPE)
    return()
  endif()
  set(patterns "${PROJECT_SOURCE_DIR}/src/*.h")
  if(scope STREQUAL "all")
    list(APPEND patterns "${PROJECT_SOURCE_DIR}/tests/*.h")
  endif()
  file(GLOB_RECURSE headers ${patterns})
  set(names)
  foreach(header IN LISTS headers)
    velmar_top_level_lines("${header}" lines)
    set(inside FALSE)
    foreach(line IN LISTS lines)
      string(SUBSTRING "${line}" 1 -1 line)
      if(line MATCHES "^namespace [^,]*{")
        set(inside TRUE)
        continue()
      endif()
      if(line MATCHES "^}  // namespace")
        set(inside FALSE)
        continue()
      endif()
      if(inside OR line MATCHES "^([A-Z][A-Z0-9_]*\\(|template|namespace|}|extern \"|public|private|protected)")
        continue()
      endif()
      velmar_declared_name("${line}" name)
      if(NOT name STREQUAL "operator")
        list(APPEND names ${name})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set_property(GLOBAL PROPERTY VELMAR_HEADER_GLOBALS_${scope} ${names})
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

# Turns on the unity build of a target: its sources, in order, fill batches
# of VELMAR_UNITY_BATCH_SIZE, each file going to the first batch with room
# where none of its names meets another file's. Files are added and moved all
# the time; sorting out the clashes at configure time keeps the build from
# failing on a new pair. A file whose local name a header declares globally
# stays out of the batches.
function(velmar_enable_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  if(source_dir MATCHES "^${PROJECT_SOURCE_DIR}/src(/|$)")
    velmar_header_global_names(src header_globals)
  else()
    velmar_header_global_names(all header_globals)
  endif()
  set(batches 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    if(NOT EXISTS "${source}")
      continue()
    endif()
    velmar_file_local_names("${source}" names imports)
    # The registry files of the terminal's library that reach into the screens'
    # state machines are linked only into programs that have them; in a batch
    # they would drag those references into every program of the library.
    if(target STREQUAL "velmar_core")
      file(STRINGS "${source}" upward REGEX "^#include \"display/")
      if(upward)
        continue()
      endif()
    endif()
    # Compiled on its own: a local name that a header also declares globally.
    set(shadows FALSE)
    foreach(name IN LISTS names)
      if(name IN_LIST header_globals AND NOT name MATCHES "^[A-Z]$")
        set(shadows TRUE)
        break()
      endif()
    endforeach()
    if(shadows)
      continue()
    endif()
    set(imported)
    foreach(import IN LISTS imports)
      string(REGEX REPLACE ".*::" "" short "${import}")
      list(APPEND imported ${short})
    endforeach()
    set(chosen -1)
    set(batch 0)
    while(batch LESS batches)
      list(LENGTH files_${batch} size)
      if(size LESS VELMAR_UNITY_BATCH_SIZE)
        set(chosen ${batch})
        # A local name may meet no name of the batch; an imported one no local
        # name and no import of another namespace.
        foreach(name IN LISTS names)
          if(name IN_LIST names_${batch} OR name IN_LIST imported_${batch})
            set(chosen -1)
            break()
          endif()
        endforeach()
        foreach(import IN LISTS imports)
          string(REGEX REPLACE ".*::" "" short "${import}")
          if(short IN_LIST names_${batch} OR
             (short IN_LIST imported_${batch} AND NOT import IN_LIST imports_${batch}))
            set(chosen -1)
            break()
          endif()
        endforeach()
        if(chosen GREATER -1)
          break()
        endif()
      endif()
      math(EXPR batch "${batch} + 1")
    endwhile()
    if(chosen EQUAL -1)
      set(chosen ${batches})
      math(EXPR batches "${batches} + 1")
    endif()
    list(APPEND files_${chosen} "${source}")
    list(APPEND names_${chosen} ${names})
    list(APPEND imports_${chosen} ${imports})
    list(APPEND imported_${chosen} ${imported})
  endforeach()
  set(batch 0)
  while(batch LESS batches)
    set_source_files_properties(${files_${batch}} TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP "batch_${batch}")
    math(EXPR batch "${batch} + 1")
  endwhile()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
