# Every figure the manual quotes, measured by skellvane-figures.
set(CENTRE_TONE_DBFS "-12") # peak level of the centred tone in the measurements, dBFS
set(CENTRE_TONE_DBFS_ABS "12") # peak level of the centred tone in the measurements, dBFS, without its sign
set(CLICK_DELAY "0") # frames between a centred click and its peak at the output, BRENMOR 100%
set(CORPUS_BASS_M100_HIGH "-6.0") # highest side level change, dB, below the first band edge at BRENMOR 100% over the corpus
set(CORPUS_BASS_M100_HIGH_ABS "6.0") # highest side level change, dB, below the first band edge at BRENMOR 100% over the corpus, without its sign
set(CORPUS_BASS_M100_LOW "-14.9") # lowest side level change, dB, below the first band edge at BRENMOR 100% over the corpus
set(CORPUS_BASS_M100_LOW_ABS "14.9") # lowest side level change, dB, below the first band edge at BRENMOR 100% over the corpus, without its sign
set(CORPUS_BASS_M50_HIGH "-6.6") # highest side level change, dB, below the first band edge at BRENMOR 50% over the corpus
set(CORPUS_BASS_M50_HIGH_ABS "6.6") # highest side level change, dB, below the first band edge at BRENMOR 50% over the corpus, without its sign
set(CORPUS_BASS_M50_LOW "-10.2") # lowest side level change, dB, below the first band edge at BRENMOR 50% over the corpus
set(CORPUS_BASS_M50_LOW_ABS "10.2") # lowest side level change, dB, below the first band edge at BRENMOR 50% over the corpus, without its sign
set(CORPUS_COUNT "11") # clips in the corpus
set(CORPUS_LU_M100_HIGH "+2.4") # highest integrated loudness change, LU, at BRENMOR 100% over the corpus
set(CORPUS_LU_M100_HIGH_ABS "2.4") # highest integrated loudness change, LU, at BRENMOR 100% over the corpus, without its sign
set(CORPUS_LU_M100_LOW "0.0") # lowest integrated loudness change, LU, at BRENMOR 100% over the corpus
set(CORPUS_LU_M100_LOW_ABS "0.0") # lowest integrated loudness change, LU, at BRENMOR 100% over the corpus, without its sign
set(CORPUS_LU_M25_HIGH "+0.1") # highest integrated loudness change, LU, at BRENMOR 25% over the corpus
set(CORPUS_LU_M25_HIGH_ABS "0.1") # highest integrated loudness change, LU, at BRENMOR 25% over the corpus, without its sign
set(CORPUS_LU_M25_LOW "-0.4") # lowest integrated loudness change, LU, at BRENMOR 25% over the corpus
set(CORPUS_LU_M25_LOW_ABS "0.4") # lowest integrated loudness change, LU, at BRENMOR 25% over the corpus, without its sign
set(CORPUS_LU_M50_HIGH "+0.5") # highest integrated loudness change, LU, at BRENMOR 50% over the corpus
set(CORPUS_LU_M50_HIGH_ABS "0.5") # highest integrated loudness change, LU, at BRENMOR 50% over the corpus, without its sign
set(CORPUS_LU_M50_LOW "-0.9") # lowest integrated loudness change, LU, at BRENMOR 50% over the corpus
set(CORPUS_LU_M50_LOW_ABS "0.9") # lowest integrated loudness change, LU, at BRENMOR 50% over the corpus, without its sign
set(CORPUS_LU_M75_HIGH "+1.3") # highest integrated loudness change, LU, at BRENMOR 75% over the corpus
set(CORPUS_LU_M75_HIGH_ABS "1.3") # highest integrated loudness change, LU, at BRENMOR 75% over the corpus, without its sign
set(CORPUS_LU_M75_LOW "-0.7") # lowest integrated loudness change, LU, at BRENMOR 75% over the corpus
set(CORPUS_LU_M75_LOW_ABS "0.7") # lowest integrated loudness change, LU, at BRENMOR 75% over the corpus, without its sign
set(CORPUS_MINUTES "5.4") # length of the corpus, minutes
set(CORPUS_MOST_OVER_M100 "77") # most samples over 0 dBFS in one clip at BRENMOR 100%
set(CORPUS_MOST_OVER_M25 "0") # most samples over 0 dBFS in one clip at BRENMOR 25%
set(CORPUS_MOST_OVER_M50 "0") # most samples over 0 dBFS in one clip at BRENMOR 50%
set(CORPUS_MOST_OVER_M75 "18") # most samples over 0 dBFS in one clip at BRENMOR 75%
set(CORPUS_MOST_OVER_NAME_M100 "blupi-pads") # the clip with the most samples over 0 dBFS at BRENMOR 100%
set(CORPUS_MOST_OVER_NAME_M25 "none") # the clip with the most samples over 0 dBFS at BRENMOR 25%
set(CORPUS_MOST_OVER_NAME_M50 "none") # the clip with the most samples over 0 dBFS at BRENMOR 50%
set(CORPUS_MOST_OVER_NAME_M75 "blupi-pads") # the clip with the most samples over 0 dBFS at BRENMOR 75%
set(CORPUS_NEVER_WIDER "1") # corpus clips that never come out wider
set(CORPUS_NOT_WIDER_M75 "3") # corpus clips no wider than they went in at BRENMOR 75%
set(CORPUS_OVER_LIMIT_M100 "8") # corpus clips over -1 dBTP at BRENMOR 100%
set(CORPUS_OVER_LIMIT_M25 "7") # corpus clips over -1 dBTP at BRENMOR 25%
set(CORPUS_OVER_LIMIT_M50 "8") # corpus clips over -1 dBTP at BRENMOR 50%
set(CORPUS_OVER_LIMIT_M75 "8") # corpus clips over -1 dBTP at BRENMOR 75%
set(CORPUS_OVER_M100 "5") # corpus clips with samples over 0 dBFS at BRENMOR 100%
set(CORPUS_OVER_M25 "0") # corpus clips with samples over 0 dBFS at BRENMOR 25%
set(CORPUS_OVER_M50 "0") # corpus clips with samples over 0 dBFS at BRENMOR 50%
set(CORPUS_OVER_M75 "3") # corpus clips with samples over 0 dBFS at BRENMOR 75%
set(CORPUS_PEAK "-1") # sample peak every clip is scaled to, dBFS
set(CORPUS_PEAK_M100_HIGH "+2.3") # highest output sample peak, dBFS, at BRENMOR 100%
set(CORPUS_PEAK_M100_HIGH_ABS "2.3") # highest output sample peak, dBFS, at BRENMOR 100%, without its sign
set(CORPUS_PEAK_M25_HIGH "-0.8") # highest output sample peak, dBFS, at BRENMOR 25%
set(CORPUS_PEAK_M25_HIGH_ABS "0.8") # highest output sample peak, dBFS, at BRENMOR 25%, without its sign
set(CORPUS_PEAK_M50_HIGH "-0.2") # highest output sample peak, dBFS, at BRENMOR 50%
set(CORPUS_PEAK_M50_HIGH_ABS "0.2") # highest output sample peak, dBFS, at BRENMOR 50%, without its sign
set(CORPUS_PEAK_M75_HIGH "+1.2") # highest output sample peak, dBFS, at BRENMOR 75%
set(CORPUS_PEAK_M75_HIGH_ABS "1.2") # highest output sample peak, dBFS, at BRENMOR 75%, without its sign
set(CORPUS_RAINBOW_M0_HIGH "-22.3") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0% over the corpus
set(CORPUS_RAINBOW_M0_HIGH_ABS "22.3") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0% over the corpus, without its sign
set(CORPUS_RAINBOW_M0_LOW "-31.1") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0% over the corpus
set(CORPUS_RAINBOW_M0_LOW_ABS "31.1") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0% over the corpus, without its sign
set(CORPUS_RAINBOW_M100_HIGH "-14.7") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100% over the corpus
set(CORPUS_RAINBOW_M100_HIGH_ABS "14.7") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100% over the corpus, without its sign
set(CORPUS_RAINBOW_M100_LOW "-23.5") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100% over the corpus
set(CORPUS_RAINBOW_M100_LOW_ABS "23.5") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100% over the corpus, without its sign
set(CORPUS_RAINBOW_M50_HIGH "-20.1") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50% over the corpus
set(CORPUS_RAINBOW_M50_HIGH_ABS "20.1") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50% over the corpus, without its sign
set(CORPUS_RAINBOW_M50_LOW "-28.9") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50% over the corpus
set(CORPUS_RAINBOW_M50_LOW_ABS "28.9") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50% over the corpus, without its sign
set(CORPUS_RISK_IN_HIGH "24%") # highest share of the time in PHASE RISK as the clips come in over the corpus
set(CORPUS_RISK_IN_LOW "0%") # lowest share of the time in PHASE RISK as the clips come in over the corpus
set(CORPUS_RISK_MOST_IN "0%") # its share of the time in PHASE RISK as it comes in
set(CORPUS_RISK_MOST_NAME "blupi-theme") # the clip whose PHASE RISK time grows most at BRENMOR 100%
set(CORPUS_RISK_MOST_OUT "43%") # its share of the time in PHASE RISK at BRENMOR 100%
set(CORPUS_RISK_RISERS "5") # corpus clips whose PHASE RISK time grows by more than 5 points at BRENMOR 100%
set(CORPUS_SHARE_B0_HIGH "51.8%") # highest share of the side energy in band below 120 Hz over the corpus
set(CORPUS_SHARE_B0_LOW "0.0%") # lowest share of the side energy in band below 120 Hz over the corpus
set(CORPUS_SHARE_B1_HIGH "81.7%") # highest share of the side energy in band 120-350 Hz over the corpus
set(CORPUS_SHARE_B1_LOW "0.3%") # lowest share of the side energy in band 120-350 Hz over the corpus
set(CORPUS_SHARE_B2_HIGH "87.0%") # highest share of the side energy in band 350 Hz-2 kHz over the corpus
set(CORPUS_SHARE_B2_LOW "15.6%") # lowest share of the side energy in band 350 Hz-2 kHz over the corpus
set(CORPUS_SHARE_B3_HIGH "35.3%") # highest share of the side energy in band 2-8 kHz over the corpus
set(CORPUS_SHARE_B3_LOW "0.1%") # lowest share of the side energy in band 2-8 kHz over the corpus
set(CORPUS_SHARE_B4_HIGH "27.9%") # highest share of the side energy in band above 8 kHz over the corpus
set(CORPUS_SHARE_B4_LOW "0.0%") # lowest share of the side energy in band above 8 kHz over the corpus
set(CORPUS_SM_IN_HIGH "-2.2") # highest side/mid, dB, as the clips come in over the corpus
set(CORPUS_SM_IN_HIGH_ABS "2.2") # highest side/mid, dB, as the clips come in over the corpus, without its sign
set(CORPUS_SM_IN_LOW "-25.5") # lowest side/mid, dB, as the clips come in over the corpus
set(CORPUS_SM_IN_LOW_ABS "25.5") # lowest side/mid, dB, as the clips come in over the corpus, without its sign
set(CORPUS_TABLE "| clip | character | from the package | file | SHA-256 |
|---|---|---|---|---|
| bill-bailey | band, swing | `mma=21.09-1` | `bill-bailey.mid` | `d96d7953baca661a...` |
| when-or-where | band, ballad | `mma=21.09-1` | `when-or-where.mid` | `b3b09e6907ca9f5e...` |
| rock-groove | band, rock | `mma=21.09-1` | `rockgroove.mid` | `6daf13a1f5a43942...` |
| metal-groove | drums, metal | `mma=21.09-1` | `metal1.mid` | `ac6e533aaefa8bdd...` |
| deep-river | solo piano and pads | `mma=21.09-1` | `deep-river.mid` | `6353eec753d4dd9c...` |
| blupi-theme | game score, GM | `planetblupi-music-midi=1.15.1-1` | `music002.mid` | `ea9712636c68b217...` |
| blupi-pads | game score, GM | `planetblupi-music-midi=1.15.1-1` | `music005.mid` | `8187f3d9ee34d78e...` |
| bubble-main | recording, electronic | `frozen-bubble-data=2.212-13` | `frozen-mainzik-1p.ogg` | `7704fcd44eda9f6f...` |
| bubble-intro | recording, electronic | `frozen-bubble-data=2.212-13` | `introzik.ogg` | `7e8ac71c4d79f462...` |
| pingus-five | tracker module | `pingus-data=0.7.6-6` | `pingus-5.it` | `554512035edb297a...` |
| pingus-cancan | tracker module | `pingus-data=0.7.6-6` | `gd-cancn.it` | `193ed200bc9316d7...` |") # the corpus clips, their packages and files
set(CORPUS_TOP_SHARE_MEDIAN "7.9%") # median share of the side energy above the third band edge over the corpus
set(CORPUS_TP_IN_HIGH "-0.9") # highest input true peak of the corpus, dBTP
set(CORPUS_TP_IN_HIGH_ABS "0.9") # highest input true peak of the corpus, dBTP, without its sign
set(CORPUS_TP_M100_HIGH "+2.3") # highest output true peak, dBTP, at BRENMOR 100%
set(CORPUS_TP_M100_HIGH_ABS "2.3") # highest output true peak, dBTP, at BRENMOR 100%, without its sign
set(CORPUS_TP_M25_HIGH "-0.8") # highest output true peak, dBTP, at BRENMOR 25%
set(CORPUS_TP_M25_HIGH_ABS "0.8") # highest output true peak, dBTP, at BRENMOR 25%, without its sign
set(CORPUS_TP_M50_HIGH "-0.2") # highest output true peak, dBTP, at BRENMOR 50%
set(CORPUS_TP_M50_HIGH_ABS "0.2") # highest output true peak, dBTP, at BRENMOR 50%, without its sign
set(CORPUS_TP_M75_HIGH "+1.2") # highest output true peak, dBTP, at BRENMOR 75%
set(CORPUS_TP_M75_HIGH_ABS "1.2") # highest output true peak, dBTP, at BRENMOR 75%, without its sign
set(CORPUS_TP_RISE_M100_HIGH "+3.3") # highest true peak rise, dB, at BRENMOR 100% over the corpus
set(CORPUS_TP_RISE_M100_HIGH_ABS "3.3") # highest true peak rise, dB, at BRENMOR 100% over the corpus, without its sign
set(CORPUS_TP_RISE_M100_LOW "-0.4") # lowest true peak rise, dB, at BRENMOR 100% over the corpus
set(CORPUS_TP_RISE_M100_LOW_ABS "0.4") # lowest true peak rise, dB, at BRENMOR 100% over the corpus, without its sign
set(CORPUS_TP_RISE_M25_HIGH "+0.2") # highest true peak rise, dB, at BRENMOR 25% over the corpus
set(CORPUS_TP_RISE_M25_HIGH_ABS "0.2") # highest true peak rise, dB, at BRENMOR 25% over the corpus, without its sign
set(CORPUS_TP_RISE_M25_LOW "-0.3") # lowest true peak rise, dB, at BRENMOR 25% over the corpus
set(CORPUS_TP_RISE_M25_LOW_ABS "0.3") # lowest true peak rise, dB, at BRENMOR 25% over the corpus, without its sign
set(CORPUS_TP_RISE_M50_HIGH "+0.8") # highest true peak rise, dB, at BRENMOR 50% over the corpus
set(CORPUS_TP_RISE_M50_HIGH_ABS "0.8") # highest true peak rise, dB, at BRENMOR 50% over the corpus, without its sign
set(CORPUS_TP_RISE_M50_LOW "-0.8") # lowest true peak rise, dB, at BRENMOR 50% over the corpus
set(CORPUS_TP_RISE_M50_LOW_ABS "0.8") # lowest true peak rise, dB, at BRENMOR 50% over the corpus, without its sign
set(CORPUS_TP_RISE_M75_HIGH "+2.2") # highest true peak rise, dB, at BRENMOR 75% over the corpus
set(CORPUS_TP_RISE_M75_HIGH_ABS "2.2") # highest true peak rise, dB, at BRENMOR 75% over the corpus, without its sign
set(CORPUS_TP_RISE_M75_LOW "-0.7") # lowest true peak rise, dB, at BRENMOR 75% over the corpus
set(CORPUS_TP_RISE_M75_LOW_ABS "0.7") # lowest true peak rise, dB, at BRENMOR 75% over the corpus, without its sign
set(CORPUS_WIDEN_M100_HIGH "+4.6") # highest side/mid change, dB, at BRENMOR 100% over the corpus
set(CORPUS_WIDEN_M100_HIGH_ABS "4.6") # highest side/mid change, dB, at BRENMOR 100% over the corpus, without its sign
set(CORPUS_WIDEN_M100_LOW "-2.4") # lowest side/mid change, dB, at BRENMOR 100% over the corpus
set(CORPUS_WIDEN_M100_LOW_ABS "2.4") # lowest side/mid change, dB, at BRENMOR 100% over the corpus, without its sign
set(CORPUS_WIDEN_M50_HIGH "+1.2") # highest side/mid change, dB, at BRENMOR 50% over the corpus
set(CORPUS_WIDEN_M50_HIGH_ABS "1.2") # highest side/mid change, dB, at BRENMOR 50% over the corpus, without its sign
set(CORPUS_WIDEN_M50_LOW "-4.0") # lowest side/mid change, dB, at BRENMOR 50% over the corpus
set(CORPUS_WIDEN_M50_LOW_ABS "4.0") # lowest side/mid change, dB, at BRENMOR 50% over the corpus, without its sign
set(CORPUS_WIDER_FROM_HIGH "100%") # highest BRENMOR (in 5% steps) at which a corpus clip first comes out wider
set(CORPUS_WIDER_FROM_LOW "5%") # lowest BRENMOR (in 5% steps) at which a corpus clip first comes out wider
set(CPU_44K "0.24%") # share of one core that one instance takes at 44100 Hz
set(CPU_48K "0.26%") # share of one core that one instance takes at 48000 Hz
set(CPU_MACHINE "AMD EPYC, 15 cores") # the machine the benchmark ran on
set(CPU_NS_PER_FRAME "53.8") # benchmark: processBlock time per stereo frame, ns
set(DEMO_B0_M50 "-10.4") # side level change, dB, of the demo clip in band below 120 Hz at BRENMOR 50%
set(DEMO_B0_M50_ABS "10.4") # side level change, dB, of the demo clip in band below 120 Hz at BRENMOR 50%, without its sign
set(DEMO_B1_M50 "-0.9") # side level change, dB, of the demo clip in band 120-350 Hz at BRENMOR 50%
set(DEMO_B1_M50_ABS "0.9") # side level change, dB, of the demo clip in band 120-350 Hz at BRENMOR 50%, without its sign
set(DEMO_B2_M50 "+1.1") # side level change, dB, of the demo clip in band 350 Hz-2 kHz at BRENMOR 50%
set(DEMO_B2_M50_ABS "1.1") # side level change, dB, of the demo clip in band 350 Hz-2 kHz at BRENMOR 50%, without its sign
set(DEMO_B3_M50 "+1.7") # side level change, dB, of the demo clip in band 2-8 kHz at BRENMOR 50%
set(DEMO_B3_M50_ABS "1.7") # side level change, dB, of the demo clip in band 2-8 kHz at BRENMOR 50%, without its sign
set(DEMO_B4_M50 "+1.6") # side level change, dB, of the demo clip in band above 8 kHz at BRENMOR 50%
set(DEMO_B4_M50_ABS "1.6") # side level change, dB, of the demo clip in band above 8 kHz at BRENMOR 50%, without its sign
set(DEMO_LOW_SIDE_SHARE "0.7%") # share of the demo clip's side energy below the second band edge
set(DEMO_RATE "48000") # sample rate of the demo clip, Hz
set(DEMO_SECONDS "8") # length of the demo clip, s
set(DEMO_SHARE_B0 "0.1%") # the demo clip's share of the side energy in band below 120 Hz
set(DEMO_SHARE_B1 "0.6%") # the demo clip's share of the side energy in band 120-350 Hz
set(DEMO_SHARE_B2 "60.1%") # the demo clip's share of the side energy in band 350 Hz-2 kHz
set(DEMO_SHARE_B3 "22.4%") # the demo clip's share of the side energy in band 2-8 kHz
set(DEMO_SHARE_B4 "16.8%") # the demo clip's share of the side energy in band above 8 kHz
set(DEMO_SM_IN "-9.4") # side/mid, dB, of the demo clip as it comes in
set(DEMO_SM_IN_ABS "9.4") # side/mid, dB, of the demo clip as it comes in, without its sign
set(DEMO_SM_M100 "-4.1") # side/mid, dB, of the demo clip at BRENMOR 100%
set(DEMO_SM_M100_ABS "4.1") # side/mid, dB, of the demo clip at BRENMOR 100%, without its sign
set(DEMO_SM_M25 "-9.0") # side/mid, dB, of the demo clip at BRENMOR 25%
set(DEMO_SM_M25_ABS "9.0") # side/mid, dB, of the demo clip at BRENMOR 25%, without its sign
set(DEMO_SM_M50 "-8.1") # side/mid, dB, of the demo clip at BRENMOR 50%
set(DEMO_SM_M50_ABS "8.1") # side/mid, dB, of the demo clip at BRENMOR 50%, without its sign
set(DEMO_SM_M60 "-7.5") # side/mid, dB, of the demo clip at BRENMOR 60%
set(DEMO_SM_M60_ABS "7.5") # side/mid, dB, of the demo clip at BRENMOR 60%, without its sign
set(DEMO_SM_M75 "-6.4") # side/mid, dB, of the demo clip at BRENMOR 75%
set(DEMO_SM_M75_ABS "6.4") # side/mid, dB, of the demo clip at BRENMOR 75%, without its sign
set(DEMO_TOP_SIDE_SHARE "39.2%") # share of the demo clip's side energy above the third band edge
set(DEMO_WIDER_FROM "5%") # lowest BRENMOR (in 5% steps) at which the demo clip comes out wider than it went in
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
set(GAP_AT_WIDE_M100 "-3.5") # mono fold-down against stereo, dB, at the wide mix's correlation at BRENMOR 100%
set(GAP_AT_WIDE_M100_ABS "3.5") # mono fold-down against stereo, dB, at the wide mix's correlation at BRENMOR 100%, without its sign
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
set(RAINBOW_M0_SIDE_MID "-26.7") # side/mid, dB, of the demo clip folded to mono, BRENMOR 0%, rainbow on
set(RAINBOW_M0_SIDE_MID_ABS "26.7") # side/mid, dB, of the demo clip folded to mono, BRENMOR 0%, rainbow on, without its sign
set(RAINBOW_M100_CORRELATION "0.98") # output correlation of the demo clip folded to mono, BRENMOR 100%, rainbow on
set(RAINBOW_M100_SIDE_MID "-19.0") # side/mid, dB, of the demo clip folded to mono, BRENMOR 100%, rainbow on
set(RAINBOW_M100_SIDE_MID_ABS "19.0") # side/mid, dB, of the demo clip folded to mono, BRENMOR 100%, rainbow on, without its sign
set(RAINBOW_M50_CORRELATION "0.99") # output correlation of the demo clip folded to mono, BRENMOR 50%, rainbow on
set(RAINBOW_M50_HALF_CORRELATION "1.00") # output correlation of the demo clip folded to mono, BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%
set(RAINBOW_M50_HALF_SIDE_MID "-30.5") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%
set(RAINBOW_M50_HALF_SIDE_MID_ABS "30.5") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%, without its sign
set(RAINBOW_M50_SIDE_MID "-24.5") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on
set(RAINBOW_M50_SIDE_MID_ABS "24.5") # side/mid, dB, of the demo clip folded to mono, BRENMOR 50%, rainbow on, without its sign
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
set(SAFETY_FLOOR "0.40") # the least the phase safety leaves of the widened side
set(SAFETY_FLOOR_DB "-8.0") # the phase safety's largest cut of the widened side, dB
set(SAFETY_FLOOR_DB_ABS "8.0") # the phase safety's largest cut of the widened side, dB, without its sign
set(SAFETY_FROM "+0.05") # highest output correlation at which the phase safety turns the widening down
set(SAT_AT_0DBFS "0.00") # saturation level change, dB, of a 0 dBFS sample
set(SAT_AT_0DBFS_ABS "0.00") # saturation level change, dB, of a 0 dBFS sample, without its sign
set(SAT_AT_M20DBFS "+0.16") # saturation level change, dB, of a -20 dBFS sample, BRENMOR 100%
set(SAT_AT_M20DBFS_ABS "0.16") # saturation level change, dB, of a -20 dBFS sample, BRENMOR 100%, without its sign
set(SAT_AT_P6DBFS "-0.18") # saturation level change, dB, of a +6 dBFS sample, BRENMOR 100%
set(SAT_AT_P6DBFS_ABS "0.18") # saturation level change, dB, of a +6 dBFS sample, BRENMOR 100%, without its sign
set(SHAPE_M25 "6%") # share of the full treatment at BRENMOR 25%
set(SHAPE_M50 "21%") # share of the full treatment at BRENMOR 50%
set(SHAPE_M75 "51%") # share of the full treatment at BRENMOR 75%
set(SIDE_100HZ_M100 "-8.7") # side gain, dB, of a 100 Hz side tone at BRENMOR 100%
set(SIDE_100HZ_M100_ABS "8.7") # side gain, dB, of a 100 Hz side tone at BRENMOR 100%, without its sign
set(SIDE_120HZ_M100 "-6.0") # side gain, dB, of a 120 Hz side tone at BRENMOR 100%
set(SIDE_120HZ_M100_ABS "6.0") # side gain, dB, of a 120 Hz side tone at BRENMOR 100%, without its sign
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
set(WIDE_GAP_AFTER "-3.5") # mono fold-down level against stereo level, dB, of the wide mix at BRENMOR 100%
set(WIDE_GAP_AFTER_ABS "3.5") # mono fold-down level against stereo level, dB, of the wide mix at BRENMOR 100%, without its sign
set(WIDE_GAP_BEFORE "-1.7") # mono fold-down level against stereo level, dB, of the wide mix as it comes in
set(WIDE_GAP_BEFORE_ABS "1.7") # mono fold-down level against stereo level, dB, of the wide mix as it comes in, without its sign
set(WIDE_IN_CORRELATION "0.37") # correlation of the wide mix as it comes in
set(WIDE_M100_CORRELATION "-0.111") # output correlation of the wide mix at BRENMOR 100%
set(WIDE_M100_MONO_CHANGE "+0.10") # level change, dB, of the wide mix's mono fold-down at BRENMOR 100%
set(WIDE_M100_MONO_CHANGE_ABS "0.10") # level change, dB, of the wide mix's mono fold-down at BRENMOR 100%, without its sign
set(WIDE_M100_STEREO_CHANGE "+1.96") # level change, dB, of the wide mix in stereo at BRENMOR 100%
set(WIDE_M100_STEREO_CHANGE_ABS "1.96") # level change, dB, of the wide mix in stereo at BRENMOR 100%, without its sign
set(WIDE_M100_STEREO_OVER_MONO "+1.9") # how much more the wide mix's stereo level rises than its mono fold-down, dB, BRENMOR 100%
set(WIDE_M100_STEREO_OVER_MONO_ABS "1.9") # how much more the wide mix's stereo level rises than its mono fold-down, dB, BRENMOR 100%, without its sign
set(WIDE_SIDE_BOOST "+6.0") # how far the wide mix's side is raised above the demo clip's, dB
set(WIDE_SIDE_BOOST_ABS "6.0") # how far the wide mix's side is raised above the demo clip's, dB, without its sign
set(WIDTH0_B0_M100 "-25.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% and WIDTH 0%
set(WIDTH0_B0_M100_ABS "25.0") # side gain, dB, of a 50 Hz side tone at BRENMOR 100% and WIDTH 0%, without its sign
set(WIDTH0_B3_M100 "-0.4") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% and WIDTH 0%
set(WIDTH0_B3_M100_ABS "0.4") # side gain, dB, of a 4 kHz side tone at BRENMOR 100% and WIDTH 0%, without its sign
set(WINDOW_HEIGHT "730") # window height, pixels
set(WINDOW_WIDTH "750") # window width, pixels
