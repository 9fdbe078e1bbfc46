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
)

# Every target reuses the precompiled header of velmar_core instead of writing
# one of its own: each is over 100 MB, and one per program can fill a small
# disk. The others only add definitions that these headers never read
# (QT_GUI_LIB, QT_TESTLIB_LIB, ...); a definition they share must keep its
# value, or GCC would refuse the header and warn (-Winvalid-pch).
function(velmar_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING)
  if(NOT VELMAR_PCH)
    return()
  endif()
  if(target STREQUAL "velmar_core")
    target_precompile_headers(${target} PRIVATE ${VELMAR_PCH_HEADERS})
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
