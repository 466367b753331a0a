# The hardening Debian builds its packages with, on every native build: the stack's canaries, the
# checked forms of libc's string and memory calls, no printf format that is not a literal, a
# position-independent binary whose relocations are made read-only once it is loaded. The checked calls need the optimiser, so a Debug build
# goes without them (glibc warns of them at -O0, which -Werror would stop at); the toolchain's
# own definition, if it has one, is dropped first so that ours does not redefine it.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
