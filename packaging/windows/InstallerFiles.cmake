# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the installer's file lists for the folder STAGE into OUTPUT: the macro
# InstallFiles names every file to install, the macro UninstallFiles removes
# exactly those and then the folders they made, deepest first. The uninstaller so
# removes what was installed and nothing a user put beside it.
#   cmake -DSTAGE=<folder> -DOUTPUT=<file.nsh> -P InstallerFiles.cmake
file(GLOB_RECURSE files RELATIVE "${STAGE}" LIST_DIRECTORIES false "${STAGE}/*")
list(SORT files)
set(dirs)
foreach(f ${files})
  get_filename_component(d "${f}" DIRECTORY)
  while(d)
    list(APPEND dirs "${d}")
    get_filename_component(d "${d}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING) # a folder comes before the folder holding it

set(install "!macro InstallFiles\n")
set(uninstall "!macro UninstallFiles\n")
set(current "")
foreach(f ${files})
  get_filename_component(d "${f}" DIRECTORY)
  string(REPLACE "/" "\\" win "${f}")
  string(REPLACE "/" "\\" windir "${d}")
  if(NOT d STREQUAL current OR NOT current_set)
    if(d)
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windir}\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    endif()
    set(current "${d}")
    set(current_set TRUE)
  endif()
  string(APPEND install "  File \"${STAGE}/${f}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${win}\"\n")
endforeach()
foreach(d ${dirs})
  string(REPLACE "/" "\\" windir "${d}")
  string(APPEND uninstall "  RMDir \"$INSTDIR\\${windir}\"\n")
endforeach()
string(APPEND install "  SetOutPath \"$INSTDIR\"\n!macroend\n")
string(APPEND uninstall "!macroend\n")
file(WRITE "${OUTPUT}" "${install}${uninstall}")
