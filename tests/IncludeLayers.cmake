# The include-layer check over small planted trees: each case is a file and one include line, and
# whether the check must refuse it. Run with -DCHECK=<CheckIncludeLayers.cmake> -DOUT=<scratch folder>.
set(cases
    # file | include line | refused
    "Platform/Core/Low.h|#include \"HotfixGamePlay/Items/High.h\"|1"
    "Main.Runtime/Startup/Start.cpp|#include \"HotfixFramework.Runtime/Base/GameEntry.h\"|1"
    "HotfixCommon/Config/Table.h|  #  include <HotfixBusiness/Forms.h>|1"
    "HotfixGamePlay/Game.cpp|#include \"App/BuiltInAssemblies.h\"|1"
    "Tools/tablegen/main.cpp|#include \"tests/Support.h\"|1"
    "HotfixGamePlay/Game.cpp|#include \"HotfixBusiness/Forms.h\"|0"
    "Main.Runtime/Log/Logger.cpp|#include \"Main.Runtime/Log/Logger.h\"|0"
    "App/main.cpp|#include \"HotfixGamePlay/Procedure/HeadlessGame.h\"|0"
    "tests/Platform/CoreTest.cpp|#include \"App/LauncherRoot.h\"|0"
    "Platform/Core/Low.cpp|#include \"Low.h\"|0"
    "Platform/Core/Low.cpp|#include <fmt/format.h>|0")

set(index 0)
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 file)
    list(GET fields 1 line)
    list(GET fields 2 refused)
    set(tree ${OUT}/case${index})
    file(REMOVE_RECURSE ${tree})
    file(WRITE ${tree}/${file} "// planted\n${line}\nint planted = 0;\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(refused AND rc EQUAL 0)
        message(FATAL_ERROR "the check let ${file} through with: ${line}")
    elseif(refused AND NOT err MATCHES "${file} includes")
        message(FATAL_ERROR "the check refused ${file} without naming it: ${err}")
    elseif(NOT refused AND NOT rc EQUAL 0)
        message(FATAL_ERROR "the check refused ${file} with: ${line}\n${err}")
    endif()
    math(EXPR index "${index} + 1")
endforeach()
file(REMOVE_RECURSE ${OUT})
