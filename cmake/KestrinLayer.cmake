# kestrin_layer(<target> FOLDERS <folder below src/>... [FILES <file below src/>...] [PUBLISH <file>...]): one
# static library per layer, and the include wall around it. Included by the top-level CMakeLists.txt, which declares the layers
# and their links; a test configures a small tree with it.
#
# The library is built from every source file of its folders, found again when one is added or removed, and
# from its FILES; a folder inside it that another layer names (a sub-floor such as EditorUI/Widgets) is left
# to that layer, whichever is declared first. A PUBLISH file lies outside src/ (the component list, kept with
# the project's other lists) and is published by its name in the layer's first folder, so that the layer and
# those above it include it from there ("Game/ComponentList.txt") and no folder outside the published ones
# becomes an include root.
#
# The wall: a layer does not see src/. Its headers and sources are published as symbolic links at their
# paths below src/ in its own folder of the build tree, ${KESTRIN_LAYER_INCLUDE}/<target>/ (Core/Object.h),
# and that folder is the target's one include root, PUBLIC, so a layer sees its own headers and those of the
# layers it links (and, through their PUBLIC links, of the layers below them) and nothing else. The sources
# compile through their links, so that a quoted "../X.h" or "Core/../X.h" is looked up in the build tree,
# where only the layers the target may use are; each link is a file, never a folder, so ".." does not lead
# back into src/. __FILE__ and the debug information still name the files in src/.
set(KESTRIN_LAYER_INCLUDE ${CMAKE_BINARY_DIR}/include)
function(kestrin_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;FILES;PUBLISH")
  add_library(${target} STATIC)
  set_target_properties(${target} PROPERTIES KESTRIN_LAYER_FOLDERS "${LAYER_FOLDERS}" KESTRIN_LAYER_FILES "${LAYER_FILES}"
    KESTRIN_LAYER_PUBLISH "${LAYER_PUBLISH}")
  target_include_directories(${target} PUBLIC ${KESTRIN_LAYER_INCLUDE}/${target})
  target_compile_definitions(${target} PUBLIC GLM_FORCE_SILENT_WARNINGS)
  get_property(layers GLOBAL PROPERTY KESTRIN_LAYERS)
  if(NOT layers)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kestrin_publish_layers)
  endif()
  set_property(GLOBAL APPEND PROPERTY KESTRIN_LAYERS ${target})
endfunction()

# Run once every layer is declared (so that a folder knows the sub-floors below it): links each layer's files
# into its published folder, removes the links of files that are gone, and gives the target its sources.
function(kestrin_publish_layers)
  set(src ${CMAKE_SOURCE_DIR}/src)
  get_property(layers GLOBAL PROPERTY KESTRIN_LAYERS)
  set(claimed)
  set(prefix_maps)
  foreach(layer ${layers})
    get_target_property(folders ${layer} KESTRIN_LAYER_FOLDERS)
    list(APPEND claimed ${folders})
    list(APPEND prefix_maps -ffile-prefix-map=${KESTRIN_LAYER_INCLUDE}/${layer}/=${src}/)
  endforeach()
  foreach(layer ${layers})
    get_target_property(folders ${layer} KESTRIN_LAYER_FOLDERS)
    get_target_property(files ${layer} KESTRIN_LAYER_FILES)
    if(NOT files)
      set(files)
    endif()
    foreach(folder ${folders})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${src}/${folder}/*.h ${src}/${folder}/*.cpp ${src}/${folder}/*.c)
      foreach(other ${claimed})
        string(FIND "${other}" "${folder}/" at)
        if(at EQUAL 0)
          foreach(file ${found})
            string(FIND "${file}" "${src}/${other}/" at)
            if(at EQUAL 0)
              list(REMOVE_ITEM found ${file})
            endif()
          endforeach()
        endif()
      endforeach()
      list(APPEND files ${found})
    endforeach()
    get_target_property(extra ${layer} KESTRIN_LAYER_PUBLISH)
    if(NOT extra)
      set(extra)
    endif()
    list(GET folders 0 first_folder)
    set(published)
    set(sources)
    foreach(file ${files} ${extra})
      if(file IN_LIST extra)
        cmake_path(GET file FILENAME name)
        set(relative ${first_folder}/${name})
      else()
        cmake_path(IS_PREFIX src "${file}" NORMALIZE inside)
        if(NOT inside)
          message(FATAL_ERROR "kestrin_layer(${layer}): ${file} is not below src/")
        endif()
        file(RELATIVE_PATH relative ${src} ${file})
      endif()
      set(link ${KESTRIN_LAYER_INCLUDE}/${layer}/${relative})
      set(current)
      if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} current)
      endif()
      if(NOT current STREQUAL file)
        get_filename_component(link_folder ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${link_folder})
        file(REMOVE ${link})
        file(CREATE_LINK ${file} ${link} SYMBOLIC)
      endif()
      list(APPEND published ${link})
      if(file MATCHES "\\.(c|cpp)$")
        list(APPEND sources ${link})
      endif()
    endforeach()
    file(GLOB_RECURSE stale ${KESTRIN_LAYER_INCLUDE}/${layer}/*)
    if(published)
      list(REMOVE_ITEM stale ${published})
    endif()
    if(stale)
      file(REMOVE ${stale})
    endif()
    target_sources(${layer} PRIVATE ${sources})
    target_compile_options(${layer} PRIVATE ${prefix_maps})
  endforeach()
endfunction()
