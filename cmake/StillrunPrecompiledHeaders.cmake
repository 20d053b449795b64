# One precompiled header for the libraries and programs, and one for the test programs (the same
# headers and GoogleTest's). A target that declared its own would compile and store its own copy
# (about 100 MB each in the sanitizer build); reusing one needs the same compile options and
# definitions everywhere, which the top-level options give. Definitions a target adds for itself
# (asset and source folders) do not reach these headers, so the compilers accept the shared file
# for them too.
#
# The holders compile nothing of ours: their only source is an empty file made at configure time.
set(stillrun_pch_source ${CMAKE_BINARY_DIR}/stillrun_pch.cpp)
file(CONFIGURE OUTPUT ${stillrun_pch_source} CONTENT "")
set(stillrun_pch_headers <nlohmann/json.hpp> <string> <vector> <memory> <functional> <span> <string_view>)

add_library(stillrun_pch OBJECT ${stillrun_pch_source})
target_link_libraries(stillrun_pch PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(stillrun_pch PRIVATE ${stillrun_pch_headers})

add_library(stillrun_test_pch OBJECT ${stillrun_pch_source})
target_link_libraries(stillrun_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gmock)
target_precompile_headers(stillrun_test_pch PRIVATE ${stillrun_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)

function(stillrun_share_pch target)
  target_precompile_headers(${target} REUSE_FROM stillrun_pch)
endfunction()

# For the test programs, which all link GoogleTest.
function(stillrun_share_test_pch target)
  target_precompile_headers(${target} REUSE_FROM stillrun_test_pch)
endfunction()
