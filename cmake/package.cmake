# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages, the copyright summary and the changelog, installed where
# a distribution keeps them, and the .deb that CPack makes of the install:
# scripts/package configures a build for it and runs cpack -G DEB.

# Manual pages and the changelog go in compressed, as Debian's policy asks;
# gzip -n keeps the file's name and time out, so the bytes do not change.
set(FENNICK_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/fennick)
set(FENNICK_GZIPPED)
function(fennick_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND FENNICK_GZIPPED ${output})
  set(FENNICK_GZIPPED ${FENNICK_GZIPPED} PARENT_SCOPE)
endfunction()

set(FENNICK_PACKAGE_OUT ${CMAKE_BINARY_DIR}/package)
fennick_gzip(${PROJECT_SOURCE_DIR}/tools/fennick-tool/fennick-tool.1 ${FENNICK_PACKAGE_OUT}/fennick-tool.1.gz)
install(FILES ${FENNICK_PACKAGE_OUT}/fennick-tool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(FENNICK_BUILD_UI)
  fennick_gzip(${PROJECT_SOURCE_DIR}/src/app/fennick.1 ${FENNICK_PACKAGE_OUT}/fennick.1.gz)
  install(FILES ${FENNICK_PACKAGE_OUT}/fennick.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
fennick_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${FENNICK_PACKAGE_OUT}/changelog.gz)
install(FILES ${FENNICK_PACKAGE_OUT}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${FENNICK_DOC_DIR})
file(MAKE_DIRECTORY ${FENNICK_PACKAGE_OUT})
add_custom_target(fennick_package_files ALL DEPENDS ${FENNICK_GZIPPED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fennick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ORV Fennick")
set(CPACK_PACKAGE_CONTACT "Fennick developers <fennick@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "health and fitness journal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fennick records, for each of the people who share it and day by day,\n"
    "meals from the USDA food database or from their own custom foods, a\n"
    "health entry with body measurements and their own variables, workouts\n"
    "set by set, and four journal texts. It totals the nutrients, rates\n"
    "protein quality, estimates daily goals from reference intakes, plans a\n"
    "change of weight, graphs any recorded value and prints a nutritional\n"
    "analysis. fennick-tool checks, exports and repairs the data from the\n"
    "command line.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fennick.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${FENNICK_PACKAGE_OUT})
include(CPack)
