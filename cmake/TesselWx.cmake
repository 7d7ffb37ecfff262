# wxWidgets as two imported targets: wx::base (no window) and wx::gui (the
# whole toolkit). Core libraries link wx::base only and are compiled with
# wxUSE_GUI=0, so that a GUI header included there fails to compile.
find_program(WX_CONFIG_EXECUTABLE NAMES wx-config wx-config-3.2 REQUIRED)

function(_tessel_wx_config out)
  execute_process(COMMAND ${WX_CONFIG_EXECUTABLE} ${ARGN}
                  OUTPUT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wx-config ${ARGN} failed")
  endif()
  separate_arguments(result UNIX_COMMAND "${result}")
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_tessel_wx_target name)
  _tessel_wx_config(cflags --cxxflags ${ARGN})
  _tessel_wx_config(libs --libs ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(incs "")
  set(opts "")
  foreach(f IN LISTS cflags)
    if(f MATCHES "^-I(.*)")
      list(APPEND incs "${CMAKE_MATCH_1}")
    elseif(f STREQUAL "-DwxUSE_GUI=0")
      # Added privately to core libraries only, so that it does not reach
      # the GUI code that links them.
    else()
      list(APPEND opts "${f}")
    endif()
  endforeach()
  # SYSTEM so that the toolkit's own headers never trip our -Werror.
  set_target_properties(${name} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${incs}"
    INTERFACE_INCLUDE_DIRECTORIES "${incs}"
    INTERFACE_COMPILE_OPTIONS "${opts}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

_tessel_wx_target(wx::base base)
_tessel_wx_target(wx::gui std,xrc,html,aui,net)
