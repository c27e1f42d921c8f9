# Copies FILES from the folder FROM to the folder TO at build time, each whenever it changes,
# and appends the copies to the list named OUTPUTS (for a target to depend on).
#   glomper_copy_files(OUTPUTS FROM TO FILES...)
function(glomper_copy_files outputs from to)
  set(copies ${${outputs}})
  foreach(file IN LISTS ARGN)
    add_custom_command(
      OUTPUT "${to}/${file}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${from}/${file}" "${to}/${file}"
      DEPENDS "${from}/${file}")
    list(APPEND copies "${to}/${file}")
  endforeach()
  set(${outputs} ${copies} PARENT_SCOPE)
endfunction()
