# The demo as a Windows program.

# A GUI program: started from Explorer it opens its window and no console beside it.
set_target_properties(quorvane PROPERTIES WIN32_EXECUTABLE ON)
# One self-contained quorvane.exe: the C++, GCC and thread runtimes linked in, no DLLs to ship.
target_link_options(quorvane PRIVATE -static -static-libgcc -static-libstdc++)
# Symbols stripped: what a download needs is the program, not its debugging data.
target_link_options(quorvane PRIVATE -s)
# No link time in the header, so that the same sources give the same file.
target_link_options(quorvane PRIVATE -Wl,--no-insert-timestamp)
