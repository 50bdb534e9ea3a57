# ICU's decomposition is the reference the syllable arithmetic is checked against.
pkg_check_modules(ICU_UC REQUIRED IMPORTED_TARGET icu-uc)
target_link_libraries(test_${t} PRIVATE app engine PkgConfig::ICU_UC)
