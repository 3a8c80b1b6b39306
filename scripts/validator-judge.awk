# Judges one log of Steinberg's VST3 validator and prints the verdict; exits 0
# for a pass. scripts/validate runs it on each of its logs:
#
#   awk -v status=EXIT_STATUS -f scripts/validator-judge.awk LOG
#
# Skellvane declares a single program whose name is empty, and the validator's
# "Scan Programs" test fails on any unnamed program. That one failure, with
# exactly that one error line, is tolerated once per log. Anything else fails:
# any other failed test or error line, the same error a second time, a test
# that could not be set up or torn down, a crash or an exit status that the
# tolerated failure does not explain, or a log in which no test ran.
# tests/data/validator/ holds the logs that show each verdict.
BEGIN {
    tolerated_test = "Scan Programs"
    tolerated_error = "ERROR: Programlist 000->Program 000: has no name!!!"
}
function flush_block() {
    if (test == "") return
    if (outcome == "failed") {
        if (test == tolerated_test && errors == 0 && allowed == 1) {
            tolerated++
        } else {
            bad[++nbad] = "failed test [" test "]" block_errors
        }
    } else if (outcome == "succeeded") {
        if (errors > 0 || allowed > 0)
            bad[++nbad] = "error lines in passing test [" test "]" block_errors
    } else if (outcome == "") {
        bad[++nbad] = "test [" test "] has no outcome" block_errors
    }
    test = ""
}
/^\[Succeeded\]$/       { outcome = "succeeded"; succeeded++; next }
/^\[XXXXXXX Failed\]$/  { outcome = "failed"; failed++; next }
/^\[.*\]$/ {
    flush_block()
    test = substr($0, 2, length($0) - 2)
    outcome = ""; errors = 0; allowed = 0; block_errors = ""
    next
}
/^-+$/ || /^TestSuite : / { flush_block(); next }
$0 == tolerated_error {
    allowed++; allowed_total++
    block_errors = block_errors "\n      " $0
    next
}
/^ERROR: / {
    if (test == "") bad[++nbad] = "error outside any test: " $0
    else { errors++; block_errors = block_errors "\n      " $0 }
    next
}
/^Failed to (setup|teardown) test!$/ { bad[++nbad] = "[" test "] " $0; next }
/^(Error|Invalid Module)/           { bad[++nbad] = $0; next }
/^Warning: /                         { warnings[++nwarn] = $0; next }
/^Result: [0-9]+ tests passed, [0-9]+ tests failed$/ {
    flush_block()
    results++; result_line = $0
    passed_count = $2; failed_count = $5
    next
}
END {
    flush_block()
    if (results != 1) bad[++nbad] = "expected one \"Result:\" line, found " results + 0
    else {
        if (passed_count + 0 < 1) bad[++nbad] = "no test passed: " result_line
        if (passed_count + 0 != succeeded + 0)
            bad[++nbad] = "\"Result:\" counts " passed_count " passed, the log shows " succeeded + 0
        if (failed_count + 0 != failed + 0)
            bad[++nbad] = "\"Result:\" counts " failed_count " failed, the log shows " failed + 0 " failed test(s)"
    }
    if (allowed_total > 1)
        bad[++nbad] = "\"" tolerated_error "\" occurs " allowed_total " times"
    want_status = (failed + 0 == 0) ? 0 : 255
    if (status != want_status)
        bad[++nbad] = "validator exit status " status ", expected " want_status
    print "  " (results == 1 ? result_line : "no \"Result:\" line") " (exit status " status ")"
    if (tolerated) print "  tolerated: [" tolerated_test "] " tolerated_error
    else print "  tolerated: none"
    for (i = 1; i <= nwarn; i++) print "  note: " warnings[i]
    for (i = 1; i <= nbad; i++) print "  FAILURE: " bad[i]
    exit (nbad > 0)
}
