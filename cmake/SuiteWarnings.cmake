# Warnings for every target of the suite's own code; the default build compiles without any.
# SUITE_WERROR turns them into errors (CI builds with it on).
option(SUITE_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(SUITE_WERROR)
  add_compile_options(-Werror)
endif()
