# Every figure the manual quotes, measured by skellvane-figures.
set(CENTRE_TONE_DBFS "-12") # peak level of the centred tone in the measurements, dBFS
set(CENTRE_TONE_DBFS_ABS "12") # peak level of the centred tone in the measurements, dBFS, without its sign
set(CLICK_DELAY "0") # frames between a centred click and its peak at the output, BRENMOR 100%
set(CPU_44K "0.25%") # share of one core that one instance takes at 44100 Hz
set(CPU_48K "0.27%") # share of one core that one instance takes at 48000 Hz
set(CPU_MACHINE "AMD EPYC, 15 cores") # the machine the benchmark ran on
set(CPU_NS_PER_FRAME "57.1") # benchmark: processBlock time per stereo frame, ns
set(DEMO_B0_M50 "-5.9") # side level change, dB, of the demo clip in band below 120 Hz at BRENMOR 50%
set(DEMO_B0_M50_ABS "5.9") # side level change, dB, of the demo clip in band below 120 Hz at BRENMOR 50%, without its sign
set(DEMO_B1_M50 "-2.0") # side level change, dB, of the demo clip in band 120-350 Hz at BRENMOR 50%
set(DEMO_B1_M50_ABS "2.0") # side level change, dB, of the demo clip in band 120-350 Hz at BRENMOR 50%, without its sign
set(DEMO_B2_M50 "+0.4") # side level change, dB, of the demo clip in band 350 Hz-2 kHz at BRENMOR 50%
set(DEMO_B2_M50_ABS "0.4") # side level change, dB, of the demo clip in band 350 Hz-2 kHz at BRENMOR 50%, without its sign
set(DEMO_B3_M50 "+1.7") # side level change, dB, of the demo clip in band 2-8 kHz at BRENMOR 50%
set(DEMO_B3_M50_ABS "1.7") # side level change, dB, of the demo clip in band 2-8 kHz at BRENMOR 50%, without its sign
set(DEMO_B4_M50 "+1.6") # side level change, dB, of the demo clip in band above 8 kHz at BRENMOR 50%
set(DEMO_B4_M50_ABS "1.6") # side level change, dB, of the demo clip in band above 8 kHz at BRENMOR 50%, without its sign
set(DEMO_LOW_SIDE_SHARE "53.1%") # share of the demo clip's side energy below the second band edge
set(DEMO_RATE "48000") # sample rate of the demo clip, Hz
set(DEMO_SECONDS "8") # length of the demo clip, s
set(DEMO_SM_IN "-13.0") # side/mid, dB, of the demo clip as it comes in
set(DEMO_SM_IN_ABS "13.0") # side/mid, dB, of the demo clip as it comes in, without its sign
set(DEMO_SM_M100 "-10.8") # side/mid, dB, of the demo clip at BRENMOR 100%
set(DEMO_SM_M100_ABS "10.8") # side/mid, dB, of the demo clip at BRENMOR 100%, without its sign
set(DEMO_SM_M25 "-13.5") # side/mid, dB, of the demo clip at BRENMOR 25%
set(DEMO_SM_M25_ABS "13.5") # side/mid, dB, of the demo clip at BRENMOR 25%, without its sign
set(DEMO_SM_M50 "-13.8") # side/mid, dB, of the demo clip at BRENMOR 50%
set(DEMO_SM_M50_ABS "13.8") # side/mid, dB, of the demo clip at BRENMOR 50%, without its sign
set(DEMO_SM_M60 "-13.6") # side/mid, dB, of the demo clip at BRENMOR 60%
set(DEMO_SM_M60_ABS "13.6") # side/mid, dB, of the demo clip at BRENMOR 60%, without its sign
set(DEMO_SM_M75 "-12.8") # side/mid, dB, of the demo clip at BRENMOR 75%
set(DEMO_SM_M75_ABS "12.8") # side/mid, dB, of the demo clip at BRENMOR 75%, without its sign
set(DEMO_TOP_SIDE_SHARE "0.2%") # share of the demo clip's side energy above the third band edge
set(DEMO_WIDER_FROM "75%") # lowest BRENMOR (in 5% steps) at which the demo clip comes out wider than it went in
set(EDGE_1 "120") # first side band edge, Hz
set(EDGE_2 "350") # second side band edge, Hz
set(EDGE_3 "2") # third side band edge, kHz
set(EDGE_4 "8") # fourth side band edge, kHz
set(FULL_MB100_AT_50 "-19.5") # side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW 100.2 Hz
set(FULL_MB100_AT_50_ABS "19.5") # side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW 100.2 Hz, without its sign
set(FULL_MB50_AT_50 "-11.5") # side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW 49.9 Hz
set(FULL_MB50_AT_50_ABS "11.5") # side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW 49.9 Hz, without its sign
set(FULL_MB_BEATS_ORIG "130.0 Hz") # lowest MONO BELOW corner (10 Hz steps) that leaves less 50 Hz side than ORIGINAL at BRENMOR 100%
set(FULL_ORIG_AT_50 "-22.1") # side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW ORIGINAL
set(FULL_ORIG_AT_50_ABS "22.1") # side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW ORIGINAL, without its sign
set(GAP_AT_CHECK "-3.0") # mono fold-down against stereo, dB, at correlation 0
set(GAP_AT_CHECK_ABS "3.0") # mono fold-down against stereo, dB, at correlation 0, without its sign
set(GAP_AT_SAFE "-2.0") # mono fold-down against stereo, dB, at the lowest SAFE correlation
set(GAP_AT_SAFE_ABS "2.0") # mono fold-down against stereo, dB, at the lowest SAFE correlation, without its sign
set(GAP_AT_WIDE_M100 "-2.3") # mono fold-down against stereo, dB, at the wide mix's correlation at BRENMOR 100%
set(GAP_AT_WIDE_M100_ABS "2.3") # mono fold-down against stereo, dB, at the wide mix's correlation at BRENMOR 100%, without its sign
set(GLUE_AT_0DBFS "-0.72") # glue gain, dB, at a 0 dBFS envelope, BRENMOR 100%
set(GLUE_AT_0DBFS_ABS "0.72") # glue gain, dB, at a 0 dBFS envelope, BRENMOR 100%, without its sign
set(GLUE_AT_0DBFS_M50 "-0.15") # glue gain, dB, at a 0 dBFS envelope, BRENMOR 50%
set(GLUE_AT_0DBFS_M50_ABS "0.15") # glue gain, dB, at a 0 dBFS envelope, BRENMOR 50%, without its sign
set(GLUE_AT_M12DBFS "0.00") # glue gain, dB, at a -12 dBFS envelope
set(GLUE_AT_M12DBFS_ABS "0.00") # glue gain, dB, at a -12 dBFS envelope, without its sign
set(GLUE_MOST "-0.85") # the glue's largest gain change, dB, BRENMOR 100%
set(GLUE_MOST_ABS "0.85") # the glue's largest gain change, dB, BRENMOR 100%, without its sign
set(GLUE_THRESHOLD "-11.0") # envelope level, dBFS, where the glue begins
set(GLUE_THRESHOLD_ABS "11.0") # envelope level, dBFS, where the glue begins, without its sign
set(KNOB_DEFAULT "100%") # the knobs' default
set(LAMP_FALL "48") # how fast the lamps' level falls, dB per second
set(LAMP_HIGHEST "-1") # input level, dBFS, of the rightmost lamp
set(LAMP_HOLD_MS "60") # how long the lamps hold a peak, ms
set(LAMP_LIME_COUNT "2") # how many lamps have lime glass
set(LAMP_LIME_THRESHOLDS "-24 and -16") # input levels, dBFS, at which the lime lamps light
set(LAMP_LOWEST "-54") # input level, dBFS, of the leftmost lamp
set(LAMP_THRESHOLDS "-54, -42, -32, -24, -16, -10, -5, -1") # input levels, dBFS, at which the lamps light
set(LATENCY_REPORTED "0") # latency the plug-in reports to its host, frames
set(MACRO_DEFAULT "0%") # BRENMOR's default
set(MB100_AT_30 "-21.8") # side gain, dB, at 30 Hz with MONO BELOW 100.2 Hz and BRENMOR 0%
set(MB100_AT_30_ABS "21.8") # side gain, dB, at 30 Hz with MONO BELOW 100.2 Hz and BRENMOR 0%, without its sign
set(MB100_AT_60 "-11.7") # side gain, dB, at 60 Hz with MONO BELOW 100.2 Hz and BRENMOR 0%
set(MB100_AT_60_ABS "11.7") # side gain, dB, at 60 Hz with MONO BELOW 100.2 Hz and BRENMOR 0%, without its sign
set(MB100_AT_CORNER "-6.1") # side gain, dB, at the corner of MONO BELOW 100.2 Hz
set(MB100_AT_CORNER_ABS "6.1") # side gain, dB, at the corner of MONO BELOW 100.2 Hz, without its sign
set(MB100_TEXT "100.2 Hz") # how the window writes this MONO BELOW setting
set(MB200_AT_30 "-33.4") # side gain, dB, at 30 Hz with MONO BELOW 200.2 Hz and BRENMOR 0%
set(MB200_AT_30_ABS "33.4") # side gain, dB, at 30 Hz with MONO BELOW 200.2 Hz and BRENMOR 0%, without its sign
set(MB200_AT_60 "-21.9") # side gain, dB, at 60 Hz with MONO BELOW 200.2 Hz and BRENMOR 0%
set(MB200_AT_60_ABS "21.9") # side gain, dB, at 60 Hz with MONO BELOW 200.2 Hz and BRENMOR 0%, without its sign
set(MB200_AT_CORNER "-6.3") # side gain, dB, at the corner of MONO BELOW 200.2 Hz
set(MB200_AT_CORNER_ABS "6.3") # side gain, dB, at the corner of MONO BELOW 200.2 Hz, without its sign
set(MB200_TEXT "200.2 Hz") # how the window writes this MONO BELOW setting
set(MB20_AT_30 "-3.2") # side gain, dB, at 30 Hz with MONO BELOW 20.0 Hz and BRENMOR 0%
set(MB20_AT_30_ABS "3.2") # side gain, dB, at 30 Hz with MONO BELOW 20.0 Hz and BRENMOR 0%, without its sign
set(MB20_AT_60 "-0.9") # side gain, dB, at 60 Hz with MONO BELOW 20.0 Hz and BRENMOR 0%
set(MB20_AT_60_ABS "0.9") # side gain, dB, at 60 Hz with MONO BELOW 20.0 Hz and BRENMOR 0%, without its sign
set(MB20_AT_CORNER "-6.0") # side gain, dB, at the corner of MONO BELOW 20.0 Hz
set(MB20_AT_CORNER_ABS "6.0") # side gain, dB, at the corner of MONO BELOW 20.0 Hz, without its sign
set(MB20_TEXT "20.0 Hz") # how the window writes this MONO BELOW setting
set(MB500_AT_30 "-49.5") # side gain, dB, at 30 Hz with MONO BELOW 500.0 Hz and BRENMOR 0%
set(MB500_AT_30_ABS "49.5") # side gain, dB, at 30 Hz with MONO BELOW 500.0 Hz and BRENMOR 0%, without its sign
set(MB500_AT_60 "-37.5") # side gain, dB, at 60 Hz with MONO BELOW 500.0 Hz and BRENMOR 0%
set(MB500_AT_60_ABS "37.5") # side gain, dB, at 60 Hz with MONO BELOW 500.0 Hz and BRENMOR 0%, without its sign
set(MB500_AT_CORNER "-6.6") # side gain, dB, at the corner of MONO BELOW 500.0 Hz
set(MB500_AT_CORNER_ABS "6.6") # side gain, dB, at the corner of MONO BELOW 500.0 Hz, without its sign
set(MB500_TEXT "500.0 Hz") # how the window writes this MONO BELOW setting
set(MB50_AT_30 "-11.6") # side gain, dB, at 30 Hz with MONO BELOW 49.9 Hz and BRENMOR 0%
set(MB50_AT_30_ABS "11.6") # side gain, dB, at 30 Hz with MONO BELOW 49.9 Hz and BRENMOR 0%, without its sign
set(MB50_AT_60 "-4.6") # side gain, dB, at 60 Hz with MONO BELOW 49.9 Hz and BRENMOR 0%
set(MB50_AT_60_ABS "4.6") # side gain, dB, at 60 Hz with MONO BELOW 49.9 Hz and BRENMOR 0%, without its sign
set(MB50_AT_CORNER "-6.1") # side gain, dB, at the corner of MONO BELOW 49.9 Hz
set(MB50_AT_CORNER_ABS "6.1") # side gain, dB, at the corner of MONO BELOW 49.9 Hz, without its sign
set(MB50_TEXT "49.9 Hz") # how the window writes this MONO BELOW setting
set(MB_HIGHEST "500") # highest MONO BELOW corner, Hz
set(MB_LOWEST "20") # lowest MONO BELOW corner, Hz
set(MB_SLOPE "11.9") # side roll-off, dB per octave, between 30 and 60 Hz with MONO BELOW 500 Hz
set(MONO_M100_CORRELATION "1.00") # output correlation of the demo clip folded to mono, BRENMOR 100%, rainbow off
set(MONO_M100_SIDE_MID "-inf") # side/mid, dB, of the demo clip folded to mono, BRENMOR 100%, rainbow off
set(ORIG50_AT_30 "-11.6") # side gain, dB, at 30 Hz with MONO BELOW ORIGINAL and BRENMOR 50%
set(ORIG50_AT_30_ABS "11.6") # side gain, dB, at 30 Hz with MONO BELOW ORIGINAL and BRENMOR 50%, without its sign
set(ORIG50_AT_60 "-10.6") # side gain, dB, at 60 Hz with MONO BELOW ORIGINAL and BRENMOR 50%
set(ORIG50_AT_60_ABS "10.6") # side gain, dB, at 60 Hz with MONO BELOW ORIGINAL and BRENMOR 50%, without its sign
set(ORIG50_TEXT "ORIGINAL") # how the window writes this MONO BELOW setting
set(P_CORVALEN_DEFAULT "0.0%") # default of BRENMOR
set(P_CORVALEN_RANGE "0.0% to 100.0%") # range of BRENMOR
set(P_DEPTH_DEFAULT "100.00%") # default of DEPTH
set(P_DEPTH_RANGE "0.00% to 100.00%") # range of DEPTH
set(P_GLUE_DEFAULT "100.00%") # default of GLUE
set(P_GLUE_RANGE "0.00% to 100.00%") # range of GLUE
set(P_HARMONICS_DEFAULT "100.00%") # default of HARMONICS
set(P_HARMONICS_RANGE "0.00% to 100.00%") # range of HARMONICS
set(P_MICRO_DELAY_DEFAULT "100.00%") # default of MICRO DELAY
set(P_MICRO_DELAY_RANGE "0.00% to 100.00%") # range of MICRO DELAY
set(P_MONO_BELOW_DEFAULT "ORIGINAL") # default of MONO BELOW
set(P_MONO_BELOW_RANGE "ORIGINAL, 20.0 Hz to 500.0 Hz") # range of MONO BELOW
set(P_RAINBOW_AMOUNT_DEFAULT "100.00%") # default of RAINBOW AMOUNT
set(P_RAINBOW_AMOUNT_RANGE "0.00% to 100.00%") # range of RAINBOW AMOUNT
set(P_RAINBOW_DEFAULT "Off") # default of RAINBOW BLOOM
set(P_RAINBOW_RANGE "Off / On") # range of RAINBOW BLOOM
set(P_WIDTH_DEFAULT "100.00%") # default of WIDTH
set(P_WIDTH_RANGE "0.00% to 100.00%") # range of WIDTH
set(RAINBOW_M0_CORRELATION "1.00") # output correlation of the demo clip folded to mono, BRENMOR 0%, rainbow on
set(RAINBOW_M0_SIDE_MID "-31.1") # side/mid, dB, of the demo clip folded to mono, BRENMOR 0%, rainbow on
set(RAINBOW_M0_SIDE_MID_ABS "31.1") # side/mid, dB, of the demo clip folded to mono, BRENMOR 0%, rainbow on, without its sign
set(RAINBOW_M100_CORRELATION "0.99") # output correlation of the demo clip folded to mono, BRENMOR 100%, rainbow on
set(RAINBOW_M100_SIDE_MID "-23.8") # side/mid, dB, of the demo clip folded to mono, BRENMOR 100%, rainbow on
set(RAINBOW_M100_SIDE_MID_ABS "23.8") # side/mid, dB, of the demo clip folded to mono, BRENMOR 100%, rainbow on, without its sign
set(RAINBOW_M50_CORRELATION "1.00") # output correlation of the demo clip folded to mono, BRENMOR 50%, rainbow on
set(RAINBOW_M50_HALF_CORRELATION "1.00") # output correlation of the demo clip folded to mono, BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%
set(RAINBOW_M50_HALF_SIDE_MID "-35.2") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%
set(RAINBOW_M50_HALF_SIDE_MID_ABS "35.2") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%, without its sign
set(RAINBOW_M50_SIDE_MID "-29.2") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on
set(RAINBOW_M50_SIDE_MID_ABS "29.2") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on, without its sign
set(RATE_176400_B0 "-22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 176400 Hz
set(RATE_176400_B0_ABS "22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 176400 Hz, without its sign
set(RATE_176400_B3 "+6.5") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 176400 Hz
set(RATE_176400_B3_ABS "6.5") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 176400 Hz, without its sign
set(RATE_192000_B0 "-22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 192000 Hz
set(RATE_192000_B0_ABS "22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 192000 Hz, without its sign
set(RATE_192000_B3 "+6.6") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 192000 Hz
set(RATE_192000_B3_ABS "6.6") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 192000 Hz, without its sign
set(RATE_44100_B0 "-22.2") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 44100 Hz
set(RATE_44100_B0_ABS "22.2") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 44100 Hz, without its sign
set(RATE_44100_B3 "+6.2") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 44100 Hz
set(RATE_44100_B3_ABS "6.2") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 44100 Hz, without its sign
set(RATE_48000_B0 "-22.1") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 48000 Hz
set(RATE_48000_B0_ABS "22.1") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 48000 Hz, without its sign
set(RATE_48000_B3 "+6.3") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 48000 Hz
set(RATE_48000_B3_ABS "6.3") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 48000 Hz, without its sign
set(RATE_88200_B0 "-22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 88200 Hz
set(RATE_88200_B0_ABS "22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 88200 Hz, without its sign
set(RATE_88200_B3 "+6.4") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 88200 Hz
set(RATE_88200_B3_ABS "6.4") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 88200 Hz, without its sign
set(RATE_96000_B0 "-22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 96000 Hz
set(RATE_96000_B0_ABS "22.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% at 96000 Hz, without its sign
set(RATE_96000_B3 "+6.5") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 96000 Hz
set(RATE_96000_B3_ABS "6.5") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% at 96000 Hz, without its sign
set(RATE_SPREAD_B0 "0.2") # spread of the 50 Hz side gain at BRENMOR 100% over the measured rates, dB
set(RATE_SPREAD_B3 "0.3") # spread of the 4 kHz side gain at BRENMOR 100% over the measured rates, dB
set(READOUT_CHECK "0") # lowest correlation the read-out calls CHECK
set(READOUT_SAFE "0.25") # lowest correlation the read-out calls SAFE
set(REPORT_FFT_SIZE "4096") # points of the report's transforms
set(REPORT_HEIGHT "1000") # report height, pixels
set(REPORT_WIDTH "1600") # report width, pixels
set(REPORT_WINDOW_MS "50") # correlation window, ms
set(SAT_AT_0DBFS "0.00") # saturation level change, dB, of a 0 dBFS sample
set(SAT_AT_0DBFS_ABS "0.00") # saturation level change, dB, of a 0 dBFS sample, without its sign
set(SAT_AT_M20DBFS "+0.16") # saturation level change, dB, of a -20 dBFS sample, BRENMOR 100%
set(SAT_AT_M20DBFS_ABS "0.16") # saturation level change, dB, of a -20 dBFS sample, BRENMOR 100%, without its sign
set(SAT_AT_P6DBFS "-0.18") # saturation level change, dB, of a +6 dBFS sample, BRENMOR 100%
set(SAT_AT_P6DBFS_ABS "0.18") # saturation level change, dB, of a +6 dBFS sample, BRENMOR 100%, without its sign
set(SHAPE_M25 "6%") # share of the full treatment at BRENMOR 25%
set(SHAPE_M50 "21%") # share of the full treatment at BRENMOR 50%
set(SHAPE_M75 "51%") # share of the full treatment at BRENMOR 75%
set(SIDE_B0_LOWEST "-26.9") # lowest side gain, dB, of a 50 Hz side tone over BRENMOR (5% steps)
set(SIDE_B0_LOWEST_ABS "26.9") # lowest side gain, dB, of a 50 Hz side tone over BRENMOR (5% steps), without its sign
set(SIDE_B0_LOWEST_AT "80%") # BRENMOR at which the 50 Hz side tone is lowest
set(SIDE_B0_M100 "-22.1") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 100%
set(SIDE_B0_M100_ABS "22.1") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 100%, without its sign
set(SIDE_B0_M25 "-2.8") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 25%
set(SIDE_B0_M25_ABS "2.8") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 25%, without its sign
set(SIDE_B0_M50 "-11.0") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 50%
set(SIDE_B0_M50_ABS "11.0") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 50%, without its sign
set(SIDE_B0_M75 "-25.4") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 75%
set(SIDE_B0_M75_ABS "25.4") # side gain, dB, of a 50 Hz side tone (below 120 Hz) at BRENMOR 75%, without its sign
set(SIDE_B1_M100 "-0.7") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 100%
set(SIDE_B1_M100_ABS "0.7") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 100%, without its sign
set(SIDE_B1_M25 "-1.1") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 25%
set(SIDE_B1_M25_ABS "1.1") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 25%, without its sign
set(SIDE_B1_M50 "-2.9") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 50%
set(SIDE_B1_M50_ABS "2.9") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 50%, without its sign
set(SIDE_B1_M75 "-2.6") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 75%
set(SIDE_B1_M75_ABS "2.6") # side gain, dB, of a 200 Hz side tone (120-350 Hz) at BRENMOR 75%, without its sign
set(SIDE_B2_M100 "+4.7") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 100%
set(SIDE_B2_M100_ABS "4.7") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 100%, without its sign
set(SIDE_B2_M25 "+0.2") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 25%
set(SIDE_B2_M25_ABS "0.2") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 25%, without its sign
set(SIDE_B2_M50 "+1.0") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 50%
set(SIDE_B2_M50_ABS "1.0") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 50%, without its sign
set(SIDE_B2_M75 "+2.5") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 75%
set(SIDE_B2_M75_ABS "2.5") # side gain, dB, of a 850 Hz side tone (350 Hz-2 kHz) at BRENMOR 75%, without its sign
set(SIDE_B3_M100 "+6.3") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 100%
set(SIDE_B3_M100_ABS "6.3") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 100%, without its sign
set(SIDE_B3_M25 "+0.5") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 25%
set(SIDE_B3_M25_ABS "0.5") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 25%, without its sign
set(SIDE_B3_M50 "+1.7") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 50%
set(SIDE_B3_M50_ABS "1.7") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 50%, without its sign
set(SIDE_B3_M75 "+3.7") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 75%
set(SIDE_B3_M75_ABS "3.7") # side gain, dB, of a 4000 Hz side tone (2-8 kHz) at BRENMOR 75%, without its sign
set(SIDE_B4_M100 "+5.9") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 100%
set(SIDE_B4_M100_ABS "5.9") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 100%, without its sign
set(SIDE_B4_M25 "+0.5") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 25%
set(SIDE_B4_M25_ABS "0.5") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 25%, without its sign
set(SIDE_B4_M50 "+1.6") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 50%
set(SIDE_B4_M50_ABS "1.6") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 50%, without its sign
set(SIDE_B4_M75 "+3.5") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 75%
set(SIDE_B4_M75_ABS "3.5") # side gain, dB, of a 12000 Hz side tone (above 8 kHz) at BRENMOR 75%, without its sign
set(SIDE_TONE_BELOW "14") # how far the side tone lies below the centred tone, dB
set(VERSION "1.0.5") # the plug-in's version
set(WIDE_GAP_AFTER "-2.3") # mono fold-down level against stereo level, dB, of the wide mix at BRENMOR 100%
set(WIDE_GAP_AFTER_ABS "2.3") # mono fold-down level against stereo level, dB, of the wide mix at BRENMOR 100%, without its sign
set(WIDE_GAP_BEFORE "-1.6") # mono fold-down level against stereo level, dB, of the wide mix as it comes in
set(WIDE_GAP_BEFORE_ABS "1.6") # mono fold-down level against stereo level, dB, of the wide mix as it comes in, without its sign
set(WIDE_IN_CORRELATION "0.38") # correlation of the wide mix as it comes in
set(WIDE_M100_CORRELATION "0.185") # output correlation of the wide mix at BRENMOR 100%
set(WIDE_M100_MONO_CHANGE "+0.07") # level change, dB, of the wide mix's mono fold-down at BRENMOR 100%
set(WIDE_M100_MONO_CHANGE_ABS "0.07") # level change, dB, of the wide mix's mono fold-down at BRENMOR 100%, without its sign
set(WIDE_M100_STEREO_CHANGE "+0.74") # level change, dB, of the wide mix in stereo at BRENMOR 100%
set(WIDE_M100_STEREO_CHANGE_ABS "0.74") # level change, dB, of the wide mix in stereo at BRENMOR 100%, without its sign
set(WIDE_M100_STEREO_OVER_MONO "+0.7") # how much more the wide mix's stereo level rises than its mono fold-down, dB, BRENMOR 100%
set(WIDE_M100_STEREO_OVER_MONO_ABS "0.7") # how much more the wide mix's stereo level rises than its mono fold-down, dB, BRENMOR 100%, without its sign
set(WIDE_SIDE_BOOST "+9.5") # how far the wide mix's side is raised above the demo clip's, dB
set(WIDE_SIDE_BOOST_ABS "9.5") # how far the wide mix's side is raised above the demo clip's, dB, without its sign
set(WIDTH0_B0_M100 "-25.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% and WIDTH 0%
set(WIDTH0_B0_M100_ABS "25.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% and WIDTH 0%, without its sign
set(WIDTH0_B3_M100 "-0.4") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% and WIDTH 0%
set(WIDTH0_B3_M100_ABS "0.4") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% and WIDTH 0%, without its sign
set(WINDOW_HEIGHT "730") # window height, pixels
set(WINDOW_WIDTH "750") # window width, pixels
