# Helpers shared by every folder's CMakeLists.

set(TESSEL_ROOT ${CMAKE_SOURCE_DIR})

function(tessel_warnings target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(TESSEL_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# Collects the .cpp files of the calling folder (or the given SOURCES) minus EXCLUDE.
function(_tessel_sources out)
  cmake_parse_arguments(A "" "" "SOURCES;EXCLUDE" ${ARGN})
  if(A_SOURCES OR "SOURCES" IN_LIST A_KEYWORDS_MISSING_VALUES)
    # An explicit list, possibly empty.
    set(srcs ${A_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(A_EXCLUDE)
    list(REMOVE_ITEM srcs ${A_EXCLUDE})
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(_tessel_library name wxtarget)
  cmake_parse_arguments(A "" "" "SOURCES;EXCLUDE;DEPS" ${ARGN})
  set(pass "")
  if(A_SOURCES OR "SOURCES" IN_LIST A_KEYWORDS_MISSING_VALUES)
    list(APPEND pass SOURCES ${A_SOURCES})
  endif()
  if(A_EXCLUDE)
    list(APPEND pass EXCLUDE ${A_EXCLUDE})
  endif()
  _tessel_sources(srcs ${pass})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${TESSEL_ROOT})
    target_link_libraries(${name} PUBLIC ${wxtarget} ${A_DEPS})
    tessel_warnings(${name})
  else()
    # Nothing built here yet: an interface target keeps dependants linking.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${TESSEL_ROOT})
    target_link_libraries(${name} INTERFACE ${wxtarget} ${A_DEPS})
  endif()
endfunction()

# A library that needs no window: wxBase at most.
function(tessel_core_library name)
  _tessel_library(${name} wx::base ${ARGN})
  get_target_property(type ${name} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(${name} PRIVATE wxUSE_GUI=0)
  endif()
endfunction()

# A library of windows and dialogs: the whole toolkit.
function(tessel_gui_library name)
  if(TESSEL_BUILD_APP)
    _tessel_library(${name} wx::gui ${ARGN})
  endif()
endfunction()
