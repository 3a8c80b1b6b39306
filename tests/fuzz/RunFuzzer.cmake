# Runs one fuzzer for a bounded time, as CTest and scripts/fuzz do:
#
#   cmake -DFUZZER=<program> -DSEEDS=<seed folder> -DDICTIONARY=<file> -DWORK=<folder>
#         -DSECONDS=<n> -DMAX_LEN=<bytes> -P RunFuzzer.cmake
#
# The seeds are copied into WORK/corpus, which the fuzzer then extends; whatever
# it finds there stays for the next run. Crashing inputs land in WORK/artifacts,
# and a failed run prints how to replay them.

foreach(required FUZZER SEEDS DICTIONARY WORK SECONDS MAX_LEN)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${required}=...")
    endif()
endforeach()

set(corpus "${WORK}/corpus")
set(artifacts "${WORK}/artifacts")
file(MAKE_DIRECTORY "${corpus}" "${artifacts}")
file(GLOB seed_files "${SEEDS}/*")
file(COPY ${seed_files} DESTINATION "${corpus}")
file(GLOB earlier_findings "${artifacts}/*")
if(earlier_findings)
    file(REMOVE ${earlier_findings})
endif()

execute_process(
    COMMAND "${FUZZER}"
            "-max_total_time=${SECONDS}"
            "-max_len=${MAX_LEN}"
            "-dict=${DICTIONARY}"
            -timeout=25
            -rss_limit_mb=2560
            -print_final_stats=1
            "-artifact_prefix=${artifacts}/"
            "${corpus}"
    RESULT_VARIABLE status)

if(NOT status EQUAL 0)
    file(GLOB findings "${artifacts}/*")
    set(how "")
    foreach(finding IN LISTS findings)
        string(APPEND how "\n  ${FUZZER} ${finding}")
    endforeach()
    if(NOT how)
        set(how "\n  (no input was saved; see the fuzzer's output above)")
    endif()
    message(FATAL_ERROR "${FUZZER} stopped with status ${status}. Replay what it found with:${how}\n"
                        "Keep the input: copy it into the seed corpus once the fault is fixed.")
endif()
