# Fonts and images compiled into the plug-in as constant byte arrays.
add_library(telvaro_assets INTERFACE)
