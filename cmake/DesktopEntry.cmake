# The desktop's menu entry and the game's icon: a cube of cells with a flag, drawn here as SVG so
# that the repository holds no picture.
set(icon_file ${CMAKE_CURRENT_BINARY_DIR}/voxtrench.svg)
set(icon_cells "")
foreach(row RANGE 0 2)
  foreach(col RANGE 0 2)
    math(EXPR x "40 + ${col} * 60")
    math(EXPR y "70 + ${row} * 60")
    string(APPEND icon_cells "  <rect x=\"${x}\" y=\"${y}\" width=\"52\" height=\"52\" rx=\"8\" fill=\"#9fd3f5\" fill-opacity=\"0.85\"/>\n")
  endforeach()
endforeach()
file(WRITE ${icon_file} "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 256 256\">
  <rect width=\"256\" height=\"256\" rx=\"48\" fill=\"#22283c\"/>
  <polygon points=\"40,70 76,34 256,34 220,70\" fill=\"#cfe9fb\" fill-opacity=\"0.6\"/>
  <polygon points=\"220,70 256,34 256,214 220,250\" fill=\"#6fa8d8\" fill-opacity=\"0.6\"/>
${icon_cells}  <circle cx=\"126\" cy=\"156\" r=\"16\" fill=\"#e69f00\"/>
  <line x1=\"166\" y1=\"78\" x2=\"166\" y2=\"118\" stroke=\"#ffffff\" stroke-width=\"5\"/>
  <polygon points=\"166,78 192,88 166,98\" fill=\"#d55e00\"/>
</svg>
")
set(desktop_file ${CMAKE_CURRENT_BINARY_DIR}/voxtrench.desktop)
file(WRITE ${desktop_file} "[Desktop Entry]
Type=Application
Name=Voxtrench
GenericName=Mine-finding puzzle
Comment=Minesweeper on a cube
Exec=voxtrench
Icon=voxtrench
Terminal=false
Categories=Game;LogicGame;
Keywords=minesweeper;mines;puzzle;cube;
")
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
