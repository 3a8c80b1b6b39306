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
#                 Turtle file's own path; the rainbow switch loses
#                 lv2:portProperty, which belongs to ports, not to parameters
#                 (its range and its two scale points "Off" and "On" stay); each
#                 parameter gets its ID as its lv2:symbol, the short name that hosts
#                 such as jalv take for it (without one they make up a name from
#                 the parameter's URI)
#   ui.ttl        ui:noUserResize is a feature, not extension data, and
#                 opts:interface is extension data, not a feature
#   manifest.ttl  the single unnamed program is no preset: JUCE declares it with an
#                 empty label and an undeclared property, while VST3 hosts are
#                 shown no program list at all
#
# The rewrite runs after every link, right after JUCE's helper has written the
# files afresh. Each edit must find its text exactly once: a JUCE whose output
# differs stops the build here instead of shipping unmended files.
# This is done here rather than in a patched copy of JUCE so that the Linux build
# keeps using the JUCE tree as Debian ships it.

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
mend(dsp dsp.ttl "\tlv2:maximum 1\t ;\n\tlv2:portProperty lv2:enumeration , lv2:toggled ;\n" "\tlv2:maximum 1 ;\n")
string(REGEX MATCHALL "\ta lv2:Parameter ;\n" parameters "${dsp}")
string(REGEX REPLACE "\nplug:([A-Za-z0-9_]+)\n\ta lv2:Parameter ;\n" "\nplug:\\1\n\ta lv2:Parameter ;\n\tlv2:symbol \"\\1\" ;\n"
    dsp "${dsp}")
string(REGEX MATCHALL "\ta lv2:Parameter ;\n\tlv2:symbol " named "${dsp}")
list(LENGTH parameters parameter_count)
list(LENGTH named named_count)
if(parameter_count EQUAL 0 OR NOT parameter_count EQUAL named_count)
    message(FATAL_ERROR "MendTurtle: ${named_count} of the ${parameter_count} parameters in dsp.ttl got a symbol")
endif()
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
