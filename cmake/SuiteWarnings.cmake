# Warnings for every target of the suite: clean under -Wall -Wextra in the default build.
add_compile_options(-Wall -Wextra)
