# What `cmake --install` lays out and CPack packs into a Debian package:
# the program in bin/, the robust PDF reader's library in lib/cofrelia/
# (where the program looks for it beside its own folder), the desktop entry,
# the icon in every size the menus ask for, the AppStream metainfo, the man
# page, and the copyright and changelog a Debian package carries.
include(GNUInstallDirs)

set(COFRELIA_ID "ar.quintarra.cofrelia")
set(COFRELIA_FECHA_VERSION "2027-01-04")
set(COFRELIA_FECHA_CHANGELOG "Mon, 04 Jan 2027 00:00:00 +0000")
set(paquete ${CMAKE_SOURCE_DIR}/paquete)
set(generados ${CMAKE_BINARY_DIR}/paquete)

install(TARGETS cofrelia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(EXISTS ${COFRELIA_PDFIUM})
  # Installed without its symbol tables (dlopen needs only the dynamic ones).
  add_custom_command(OUTPUT ${generados}/libpdfium.so
    COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${generados}/libpdfium.so ${COFRELIA_PDFIUM}
    DEPENDS ${COFRELIA_PDFIUM} VERBATIM)
  add_custom_target(cofrelia_pdfium_instalable ALL DEPENDS ${generados}/libpdfium.so)
  install(FILES ${generados}/libpdfium.so DESTINATION ${CMAKE_INSTALL_LIBDIR}/cofrelia
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(FILES ${paquete}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cofrelia)
endif()

install(FILES ${paquete}/${COFRELIA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${paquete}/${COFRELIA_ID}.metainfo.xml ${generados}/${COFRELIA_ID}.metainfo.xml @ONLY)
install(FILES ${generados}/${COFRELIA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the logo as SVG, and PNGs drawn from it at build time.
install(FILES ${CMAKE_SOURCE_DIR}/assets/logo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${COFRELIA_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(lado 48 64 128 256)
    set(png ${generados}/iconos/${lado}/${COFRELIA_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generados}/iconos/${lado}
      COMMAND ${RSVG_CONVERT} -w ${lado} -h ${lado} -o ${png} ${CMAKE_SOURCE_DIR}/assets/logo.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/logo.svg VERBATIM)
    list(APPEND iconos_png ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps)
  endforeach()
  add_custom_target(cofrelia_iconos ALL DEPENDS ${iconos_png})
else()
  message(STATUS "Sin rsvg-convert: la instalación lleva solo el ícono SVG")
endif()

# Man page and changelog, compressed the way Debian wants them (-n: no time stamp).
configure_file(${paquete}/cofrelia.1 ${generados}/cofrelia.1 @ONLY)
configure_file(${paquete}/changelog.in ${generados}/changelog @ONLY)
foreach(archivo cofrelia.1 changelog)
  add_custom_command(OUTPUT ${generados}/${archivo}.gz
    COMMAND gzip -9nkf ${generados}/${archivo}
    DEPENDS ${generados}/${archivo} VERBATIM)
  list(APPEND comprimidos ${generados}/${archivo}.gz)
endforeach()
add_custom_target(cofrelia_documentos ALL DEPENDS ${comprimidos})
install(FILES ${generados}/cofrelia.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${paquete}/copyright ${generados}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: dependencies come from the shared libraries the
# program links (dpkg-shlibdeps), not from a hand-written list.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cofrelia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Cofrelia <cofrelia@quintarra.ar>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "las cuentas de tu hogar en orden, en tu computadora")
set(CPACK_PACKAGE_DESCRIPTION "Cofrelia ordena la plata de un hogar: el mes de un vistazo, las tarjetas de
crédito con sus cierres, vencimientos y cuotas, los resúmenes leídos desde el
PDF, la proyección de los próximos meses, presupuestos, una caja fuerte para
los ahorros y la exportación a planilla. Todo queda en tu computadora.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR OFF)
include(CPack)
