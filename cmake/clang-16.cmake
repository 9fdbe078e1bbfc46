# The compiler of every build: Debian's clang 16 (scripts/setup.sh installs
# it), linking the system's libstdc++. g++ 12 miscompiles several coroutine
# forms this code needs (docs/coroutines.md).
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
