# check_folder_includes(target...)
# Sources include each other as "folder/File.h" from the source root, so the
# compiler alone cannot tell whether a folder reaches into one its target does
# not link. For each target given, a build step checks that its folder's
# sources include only their own folder and the folders of the project
# targets it links directly; anything else stops the build.
function(project_folder_of target out)
  get_target_property(directory ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${directory})
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(check_folder_includes)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckFolderIncludes.cmake)
  foreach(target IN LISTS ARGN)
    project_folder_of(${target} name)
    get_target_property(directory ${target} SOURCE_DIR)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(allowed "")
    foreach(link IN LISTS links)
      if(TARGET ${link})
        get_target_property(linkDirectory ${link} SOURCE_DIR)
        string(FIND "${linkDirectory}/" "${PROJECT_SOURCE_DIR}/" at)
        if(at EQUAL 0 AND NOT linkDirectory STREQUAL PROJECT_SOURCE_DIR)
          project_folder_of(${link} folder)
          list(APPEND allowed ${folder})
        endif()
      endif()
    endforeach()
    # A list would become several arguments of the command.
    list(JOIN allowed "," allowed)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${directory}/*.h ${directory}/*.cpp)
    set(stamp ${CMAKE_BINARY_DIR}/folder-includes/${target}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -D FOLDER=${directory} -D NAME=${name} -D ALLOWED=${allowed}
              -D STAMP=${stamp} -P ${script}
      DEPENDS ${sources} ${script}
      COMMENT "Checking that ${name}/ includes only what ${target} links"
      VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
  endforeach()
endfunction()
