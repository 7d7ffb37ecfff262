# The resource folder travels beside the program: build/resources in the
# build tree, share/tessel-editor when installed.
file(GLOB_RECURSE TESSEL_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(_stamp ${CMAKE_BINARY_DIR}/resources.stamp)
add_custom_command(OUTPUT ${_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
  DEPENDS ${TESSEL_RESOURCE_FILES}
  COMMENT "Copying resources beside the program")
add_custom_target(tessel_resources_copy ALL DEPENDS ${_stamp})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION share/tessel-editor)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tessel-editor.desktop DESTINATION share/applications)
