# Runs one fuzzer for a bounded time, as CTest does (scripts/fuzz through the
# fuzz test preset):
#
#   cmake -DFUZZER=<program> -DSEEDS=<seed folder> -DDICTIONARY=<file> -DWORK=<folder>
#         -DSECONDS=<n> -DMAX_LEN=<bytes> -P RunFuzzer.cmake
#
# SKELLVANE_FUZZ_SECONDS in the environment replaces SECONDS. The seeds are
# copied into WORK/corpus, which the fuzzer then extends; whatever it finds
# there stays for the next run. The fuzzer's output goes to WORK.log: a passed
# run prints its summary, a failed one the whole log and how to replay the
# inputs it saved in WORK/artifacts.

foreach(required FUZZER SEEDS DICTIONARY WORK SECONDS MAX_LEN)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${required}=...")
    endif()
endforeach()

if(DEFINED ENV{SKELLVANE_FUZZ_SECONDS})
    set(SECONDS "$ENV{SKELLVANE_FUZZ_SECONDS}")
endif()
if(NOT SECONDS MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "the fuzzing time must be a whole number of seconds, got '${SECONDS}'")
endif()

set(corpus "${WORK}/corpus")
set(artifacts "${WORK}/artifacts")
set(log "${WORK}.log")
file(MAKE_DIRECTORY "${corpus}" "${artifacts}")
file(GLOB seed_files "${SEEDS}/*")
file(COPY ${seed_files} DESTINATION "${corpus}")
file(GLOB earlier_findings "${artifacts}/*")
if(earlier_findings)
    file(REMOVE ${earlier_findings})
endif()

# A hung fuzzer is stopped two minutes after its time is up.
math(EXPR limit "${SECONDS} + 120")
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
    OUTPUT_FILE "${log}"
    ERROR_FILE "${log}"
    TIMEOUT ${limit}
    RESULT_VARIABLE status)

file(STRINGS "${log}" summary REGEX "^(Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))")
if(status EQUAL 0)
    list(JOIN summary "\n  " summary)
    message(STATUS "${FUZZER} ran ${SECONDS} s (log: ${log}):\n  ${summary}")
    return()
endif()

file(READ "${log}" output)
message("${output}")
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
