# cmake -DBUNDLE=.../Skellvane.lv2 -DLV2_URI=<the plug-in's URI> -P MendTurtle.cmake
#
# Mends the Turtle files that JUCE's LV2 helper has just written into the bundle,
# so that sord_validate, run with every schema that LV2 publishes, finds no
# error in them and lilv shows the plug-in as it is:
#
#   dsp.ttl       the plug-in is a spatial plug-in and a doap:Project (the class
#                 of doap:maintainer and doap:release); its maintainer is the
#                 vendor, an organisation that publishes no web or mail address,
#                 where JUCE writes the empty addresses as <>, which resolve to the
#                 Turtle file's own path (the parameters are control ports, written
#                 by the patched JUCE: cmake/juce-patches/lv2-control-ports.patch)
#   ui.ttl        ui:noUserResize is a feature, not extension data, and
#                 opts:interface is extension data, not a feature
#   manifest.ttl  the single unnamed program is no preset: JUCE declares it with an
#                 empty label and an undeclared property, while VST3 hosts are
#                 shown no program list at all
#
# The rewrite runs after every link, right after JUCE's helper has written the
# files afresh. Each edit must find its text exactly once: a JUCE whose output
# differs stops the build here instead of shipping unmended files.
# These edits stay here rather than in cmake/juce-patches: they describe this
# plug-in (its class, a maker without addresses, no presets), and they work on
# JUCE's output as it is, whatever JUCE's writer does for other plug-ins.

if(NOT IS_DIRECTORY "${BUNDLE}" OR NOT LV2_URI)
    message(FATAL_ERROR "usage: cmake -DBUNDLE=<bundle folder> -DLV2_URI=<plug-in URI> -P MendTurtle.cmake")
endif()

function(read_turtle name text_var)
    if(NOT EXISTS "${BUNDLE}/${name}")
        message(FATAL_ERROR "MendTurtle: the bundle has no ${name}")
    endif()
    file(READ "${BUNDLE}/${name}" text)
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Replaces the one occurrence of `from` in the text by `to`.
function(mend text_var name from to)
    set(text "${${text_var}}")
    string(FIND "${text}" "${from}" first)
    string(FIND "${text}" "${from}" last REVERSE)
    if(first EQUAL -1)
        message(FATAL_ERROR "MendTurtle: ${name} as JUCE wrote it lacks this text:\n${from}")
    endif()
    if(NOT first EQUAL last)
        message(FATAL_ERROR "MendTurtle: ${name} as JUCE wrote it holds this text more than once:\n${from}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

read_turtle(dsp.ttl dsp)
mend(dsp dsp.ttl "\ta lv2:Plugin ;\n\tdoap:name" "\ta lv2:Plugin , lv2:SpatialPlugin , doap:Project ;\n\tdoap:name")
mend(dsp dsp.ttl "\t\ta foaf:Person ;\n" "\t\ta foaf:Organization ;\n")
mend(dsp dsp.ttl "\t\tfoaf:homepage <> ;\n\t\tfoaf:mbox <> ;\n" "")
file(WRITE "${BUNDLE}/dsp.ttl" "${dsp}")

read_turtle(ui.ttl ui)
mend(ui ui.ttl "\t\topts:interface ,\n\t\tui:noUserResize ,\n\t\tui:resize ;" "\t\topts:interface ,\n\t\tui:resize ;")
mend(ui ui.ttl "\t\tui:noUserResize ,\n\t\topts:interface ,\n\t\topts:options ;" "\t\tui:noUserResize ,\n\t\topts:options ;")
file(WRITE "${BUNDLE}/ui.ttl" "${ui}")

read_turtle(manifest.ttl manifest)
mend(manifest manifest.ttl
    "<${LV2_URI}:preset1>\n\ta pset:Preset ;\n\tlv2:appliesTo <${LV2_URI}> ;\n\trdfs:label \"\" ;\n\tstate:state [ <${LV2_URI}:Program> \"0\"^^xsd:int ; ] .\n\n"
    "")
file(WRITE "${BUNDLE}/manifest.ttl" "${manifest}")
