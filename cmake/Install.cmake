# What `cmake --install BUILD --prefix PREFIX` lays out:
#   PREFIX/lib/vintaro/         the program, vintaro-tool (and vintaro-tool-report, which makes its
#                               printed reports), the help file, Ref/, Images/ and the
#                               sample cellar (Zozazes/, Text/), the program directory as the
#                               program expects it;
#   PREFIX/bin/vintaro, PREFIX/bin/vintaro-tool
#                               launchers: relative links into lib/vintaro, so the prefix can move;
#   PREFIX/share/applications/  the desktop entry;
#   PREFIX/share/icons/hicolor/ the icon, SVG and PNG 16..256;
#   PREFIX/share/metainfo/      the AppStream description.
# An install the user cannot write to keeps the user's cellars, notes, settings and log in
# $XDG_DATA_HOME/vintaro (see src/startup/DataDirs.h).

set(VINTARO_HOMEPAGE "https://vintaro.example.org/" CACHE STRING "Home page named in the AppStream file")
set(VINTARO_SCREENSHOT_URL "${VINTARO_HOMEPAGE}screenshots" CACHE STRING
    "Where the AppStream file's screenshots (the PNGs of docs/screenshots) are published")

set(VINTARO_APP_ID org.vintaro.Zozaze)
set(VINTARO_INSTALL_DIR lib/vintaro)
set(VINTARO_BUILT ${CMAKE_BINARY_DIR}/bin)

install(TARGETS vintaro RUNTIME DESTINATION ${VINTARO_INSTALL_DIR})
if(TARGET vintaro-tool)
    install(TARGETS vintaro-tool vintaro-tool-report RUNTIME DESTINATION ${VINTARO_INSTALL_DIR})
endif()

# Only what the build ships: a program run from the build folder leaves its settings, log and
# cellars beside these, and none of them belongs in an install.
install(FILES ${VINTARO_BUILT}/vintaro.hlp DESTINATION ${VINTARO_INSTALL_DIR})
foreach(f AUSwine.ref AUSVint.dat AUSLabl.dat AUSType.dat AusWiny.dat AusRegn.dat AusWine.hxt)
    install(FILES ${VINTARO_BUILT}/Ref/${f} DESTINATION ${VINTARO_INSTALL_DIR}/Ref)
endforeach()
install(DIRECTORY ${VINTARO_BUILT}/Images/ DESTINATION ${VINTARO_INSTALL_DIR}/Images
        FILES_MATCHING PATTERN "*.jpg" PATTERN "*.JPG" PATTERN "*.jpeg" PATTERN "*.png" PATTERN "*.PNG")
install(FILES "${VINTARO_BUILT}/Zozazes/Sample Zozaze.clr" DESTINATION ${VINTARO_INSTALL_DIR}/Zozazes)
install(DIRECTORY "${VINTARO_BUILT}/Text/Sample Zozaze" DESTINATION ${VINTARO_INSTALL_DIR}/Text
        FILES_MATCHING PATTERN "Wine*.txt")

# Launchers and the desktop entry are made at install time, when the final prefix is known.
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${root}/bin\")
    foreach(name vintaro vintaro-tool)
        if(EXISTS \"\${root}/${VINTARO_INSTALL_DIR}/\${name}\")
            file(REMOVE \"\${root}/bin/\${name}\")
            file(CREATE_LINK \"../${VINTARO_INSTALL_DIR}/\${name}\" \"\${root}/bin/\${name}\" SYMBOLIC)
            message(STATUS \"Installing: \${root}/bin/\${name} -> ../${VINTARO_INSTALL_DIR}/\${name}\")
        endif()
    endforeach()
    file(READ \"${PROJECT_SOURCE_DIR}/data/desktop/${VINTARO_APP_ID}.desktop.in\" entry)
    string(REPLACE \"@VINTARO_LAUNCHER@\" \"\${CMAKE_INSTALL_PREFIX}/bin/vintaro\" entry \"\${entry}\")
    file(MAKE_DIRECTORY \"\${root}/share/applications\")
    file(WRITE \"\${root}/share/applications/${VINTARO_APP_ID}.desktop\" \"\${entry}\")
    message(STATUS \"Installing: \${root}/share/applications/${VINTARO_APP_ID}.desktop\")
")

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor DESTINATION share/icons
        FILES_MATCHING PATTERN "${VINTARO_APP_ID}.png" PATTERN "${VINTARO_APP_ID}.svg")

configure_file(${PROJECT_SOURCE_DIR}/data/desktop/${VINTARO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/generated/${VINTARO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/${VINTARO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
