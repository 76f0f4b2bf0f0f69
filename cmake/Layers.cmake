# The sources and the include check of the layers declared with tm_layer. Each layer gets the .cpp files of its
# folders once every layer is known, as a nested folder may belong to another layer.
# The include check: every #include "folder/…" under src/ must name the file's own layer or one it uses, directly
# or through the layers those use. It runs in every build, before anything compiles, and reruns when a file of src/
# changes; a wrong include fails the build with one line that names both folders.
include(${CMAKE_CURRENT_LIST_DIR}/LayerFolder.cmake)

# Folders are named relative to src/ ("core", "platform/gl"); a layer may use its own folders and those of the
# layers it uses, in turn.
function(tm_layer_folders layer out)
    get_property(folders GLOBAL PROPERTY TM_LAYER_FOLDERS_${layer})
    set(names)
    foreach(folder ${folders})
        string(REGEX REPLACE "^src/" "" folder ${folder})
        list(APPEND names ${folder})
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

function(tm_layer_reach layer out)
    set(reach)
    set(todo ${layer})
    while(todo)
        list(POP_FRONT todo next)
        if(next IN_LIST reach)
            continue()
        endif()
        list(APPEND reach ${next})
        get_property(uses GLOBAL PROPERTY TM_LAYER_USES_${next})
        list(APPEND todo ${uses})
    endwhile()
    set(${out} ${reach} PARENT_SCOPE)
endfunction()

get_property(tm_layers GLOBAL PROPERTY TM_LAYERS)
set(tm_all_folders)
foreach(layer ${tm_layers})
    tm_layer_folders(${layer} folders)
    list(APPEND tm_all_folders ${folders})
endforeach()

# The files of a layer's folders that are its own, not those of a nested folder of another layer.
function(tm_layer_files layer patterns out)
    tm_layer_folders(${layer} own)
    set(files)
    foreach(folder ${own})
        set(globs)
        foreach(pattern ${patterns})
            list(APPEND globs ${PROJECT_SOURCE_DIR}/src/${folder}/${pattern})
        endforeach()
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
        foreach(file ${found})
            file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${file})
            tm_layer_folder_of("${rel}" "${tm_all_folders}" owner)
            if(owner STREQUAL folder)
                list(APPEND files ${file})
            endif()
        endforeach()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

foreach(layer ${tm_layers})
    tm_layer_files(${layer} "*.cpp" sources)
    list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
    target_sources(${layer} PRIVATE ${sources})
    tm_unity(${layer})
endforeach()

set(table "# Generated from the tm_layer calls of CMakeLists.txt.\n")
set(checked)
foreach(layer ${tm_layers})
    tm_layer_folders(${layer} own)
    tm_layer_reach(${layer} reach)
    set(allowed)
    set(uses_names)
    foreach(used ${reach})
        tm_layer_folders(${used} folders)
        list(APPEND allowed ${folders})
        if(NOT used STREQUAL layer)
            list(APPEND uses_names ${folders})
        endif()
    endforeach()
    string(APPEND table "set(LAYER_FOLDERS_${layer} \"${own}\")\nset(LAYER_ALLOWED_${layer} \"${allowed}\")\n")
    string(APPEND table "set(LAYER_USES_${layer} \"${uses_names}\")\n")
    tm_layer_files(${layer} "*.h;*.cpp" files)
    list(APPEND checked ${files})
endforeach()
string(APPEND table "set(LAYERS \"${tm_layers}\")\n")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers/LayerTable.cmake CONTENT "${table}" @ONLY)

set(stamp ${PROJECT_BINARY_DIR}/layers/checked.stamp)
add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${PROJECT_BINARY_DIR}/layers/LayerTable.cmake -DSRC=${PROJECT_SOURCE_DIR}/src
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${PROJECT_BINARY_DIR}/layers/LayerTable.cmake ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        ${PROJECT_SOURCE_DIR}/cmake/LayerFolder.cmake
    COMMENT "Checking the includes against the layers"
    VERBATIM)
add_custom_target(tm_layers ALL DEPENDS ${stamp})
foreach(layer ${tm_layers})
    add_dependencies(${layer} tm_layers)
endforeach()
