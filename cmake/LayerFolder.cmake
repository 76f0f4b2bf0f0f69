# The layer folder a path under src/ belongs to: the longest declared folder that prefixes it ("platform/gl/X.h" →
# platform/gl, "engine/ui/Button.h" → engine/ui, not engine); "" when none does. It names the folder an include
# reaches and the folder, and so the layer, a file is part of: the build (Layers.cmake) and the include check
# (CheckLayers.cmake) read the same rule.
function(tm_layer_folder_of path folders out)
    set(found "")
    set(best 0)
    foreach(candidate ${folders})
        string(LENGTH "${candidate}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${candidate}/" AND length GREATER best)
            set(found ${candidate})
            set(best ${length})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
