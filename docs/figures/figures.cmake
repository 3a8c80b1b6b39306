# Every figure the manual quotes, measured by skellvane-figures.
set(CENTRE_TONE_DBFS "-12") # peak level of the centred tone in the measurements, dBFS
set(CENTRE_TONE_DBFS_ABS "12") # peak level of the centred tone in the measurements, dBFS, without its sign
set(CLAIM_SHARE_TOLERANCE "25") # points by which the two halves' shares of a count may differ
set(CLICK_DELAY "0") # frames between a centred click and its peak at the output, BRENMOR 100%
set(CORPUS_BASS_M100_HIGH "-5.5") # highest side level change, dB, below the first band edge at BRENMOR 100%, measured on half A
set(CORPUS_BASS_M100_HIGH_ABS "5.5") # highest side level change, dB, below the first band edge at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_BASS_M100_LOW "-22.5") # lowest side level change, dB, below the first band edge at BRENMOR 100%, measured on half A
set(CORPUS_BASS_M100_LOW_ABS "22.5") # lowest side level change, dB, below the first band edge at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_BASS_M50_HIGH "-6.5") # highest side level change, dB, below the first band edge at BRENMOR 50%, measured on half A
set(CORPUS_BASS_M50_HIGH_ABS "6.5") # highest side level change, dB, below the first band edge at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_BASS_M50_LOW "-12.0") # lowest side level change, dB, below the first band edge at BRENMOR 50%, measured on half A
set(CORPUS_BASS_M50_LOW_ABS "12.0") # lowest side level change, dB, below the first band edge at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_COUNT "48") # clips in the corpus
set(CORPUS_HALF_A_COUNT "24") # clips in half A, the half the figures are measured on
set(CORPUS_HALF_B_COUNT "24") # clips in half B, the half they are checked on
set(CORPUS_LUFS_IN_HIGH "-6.5") # highest integrated loudness, LUFS, as mastered over the whole corpus
set(CORPUS_LUFS_IN_HIGH_ABS "6.5") # highest integrated loudness, LUFS, as mastered over the whole corpus, without its sign
set(CORPUS_LUFS_IN_LOW "-33.2") # lowest integrated loudness, LUFS, as mastered over the whole corpus
set(CORPUS_LUFS_IN_LOW_ABS "33.2") # lowest integrated loudness, LUFS, as mastered over the whole corpus, without its sign
set(CORPUS_LU_M100_HIGH "+3.0") # highest integrated loudness change, LU, at BRENMOR 100%, measured on half A
set(CORPUS_LU_M100_HIGH_ABS "3.0") # highest integrated loudness change, LU, at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_LU_M100_LOW "-1.5") # lowest integrated loudness change, LU, at BRENMOR 100%, measured on half A
set(CORPUS_LU_M100_LOW_ABS "1.5") # lowest integrated loudness change, LU, at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_LU_M25_HIGH "+0.5") # highest integrated loudness change, LU, at BRENMOR 25%, measured on half A
set(CORPUS_LU_M25_HIGH_ABS "0.5") # highest integrated loudness change, LU, at BRENMOR 25%, measured on half A, without its sign
set(CORPUS_LU_M25_LOW "-1.0") # lowest integrated loudness change, LU, at BRENMOR 25%, measured on half A
set(CORPUS_LU_M25_LOW_ABS "1.0") # lowest integrated loudness change, LU, at BRENMOR 25%, measured on half A, without its sign
set(CORPUS_LU_M50_HIGH "+1.0") # highest integrated loudness change, LU, at BRENMOR 50%, measured on half A
set(CORPUS_LU_M50_HIGH_ABS "1.0") # highest integrated loudness change, LU, at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_LU_M50_LOW "-1.5") # lowest integrated loudness change, LU, at BRENMOR 50%, measured on half A
set(CORPUS_LU_M50_LOW_ABS "1.5") # lowest integrated loudness change, LU, at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_LU_M75_HIGH "+1.5") # highest integrated loudness change, LU, at BRENMOR 75%, measured on half A
set(CORPUS_LU_M75_HIGH_ABS "1.5") # highest integrated loudness change, LU, at BRENMOR 75%, measured on half A, without its sign
set(CORPUS_LU_M75_LOW "-1.5") # lowest integrated loudness change, LU, at BRENMOR 75%, measured on half A
set(CORPUS_LU_M75_LOW_ABS "1.5") # lowest integrated loudness change, LU, at BRENMOR 75%, measured on half A, without its sign
set(CORPUS_MINUTES "23.9") # length of the corpus, minutes
set(CORPUS_MOST_OVER_M100_HIGH "381") # largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 100% seen on the whole corpus
set(CORPUS_MOST_OVER_M100_NAME "mime-guitars") # the clip with the largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 100%
set(CORPUS_MOST_OVER_M25_HIGH "0") # largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 25% seen on the whole corpus
set(CORPUS_MOST_OVER_M25_NAME "bill-bailey") # the clip with the largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 25%
set(CORPUS_MOST_OVER_M50_HIGH "3") # largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 50% seen on the whole corpus
set(CORPUS_MOST_OVER_M50_NAME "battle") # the clip with the largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 50%
set(CORPUS_MOST_OVER_M75_HIGH "73") # largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 75% seen on the whole corpus
set(CORPUS_MOST_OVER_M75_NAME "mime-guitars") # the clip with the largest samples over 0 dBFS in one clip of those peaking at -1 dBFS, at BRENMOR 75%
set(CORPUS_NEVER_WIDER "11") # clips that never come out wider over the whole corpus
set(CORPUS_NEVER_WIDER_A "7") # clips that never come out wider in half A
set(CORPUS_NEVER_WIDER_B "4") # clips that never come out wider in half B
set(CORPUS_NOT_WIDER_M75 "27") # clips no wider than they went in at BRENMOR 75% over the whole corpus
set(CORPUS_NOT_WIDER_M75_A "14") # clips no wider than they went in at BRENMOR 75% in half A
set(CORPUS_NOT_WIDER_M75_B "13") # clips no wider than they went in at BRENMOR 75% in half B
set(CORPUS_OVER_LIMIT_M100 "43") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 100% over the whole corpus
set(CORPUS_OVER_LIMIT_M100_A "20") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 100% in half A
set(CORPUS_OVER_LIMIT_M100_B "23") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 100% in half B
set(CORPUS_OVER_LIMIT_M25 "29") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 25% over the whole corpus
set(CORPUS_OVER_LIMIT_M25_A "15") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 25% in half A
set(CORPUS_OVER_LIMIT_M25_B "14") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 25% in half B
set(CORPUS_OVER_LIMIT_M50 "32") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 50% over the whole corpus
set(CORPUS_OVER_LIMIT_M50_A "17") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 50% in half A
set(CORPUS_OVER_LIMIT_M50_B "15") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 50% in half B
set(CORPUS_OVER_LIMIT_M75 "38") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 75% over the whole corpus
set(CORPUS_OVER_LIMIT_M75_A "19") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 75% in half A
set(CORPUS_OVER_LIMIT_M75_B "19") # clips peaking at -1 dBFS whose true peak goes over -1 dBTP at BRENMOR 75% in half B
set(CORPUS_OVER_M100 "23") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 100% over the whole corpus
set(CORPUS_OVER_M100_A "11") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 100% in half A
set(CORPUS_OVER_M100_B "12") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 100% in half B
set(CORPUS_OVER_M25 "0") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 25% over the whole corpus
set(CORPUS_OVER_M25_A "0") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 25% in half A
set(CORPUS_OVER_M25_B "0") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 25% in half B
set(CORPUS_OVER_M50 "2") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 50% over the whole corpus
set(CORPUS_OVER_M50_A "2") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 50% in half A
set(CORPUS_OVER_M50_B "0") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 50% in half B
set(CORPUS_OVER_M75 "14") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 75% over the whole corpus
set(CORPUS_OVER_M75_A "8") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 75% in half A
set(CORPUS_OVER_M75_B "6") # clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 75% in half B
set(CORPUS_PACKAGES "12") # Debian packages the corpus comes from
set(CORPUS_PASS_DIFFERENCE "1.19e-7") # largest difference of an output sample from its input at BRENMOR 0% over the corpus
set(CORPUS_PASS_DIFFERENCE_DBFS "-138.5") # largest difference of an output sample from its input at BRENMOR 0% over the corpus, dBFS
set(CORPUS_PASS_DIFFERENCE_DBFS_ABS "138.5") # largest difference of an output sample from its input at BRENMOR 0% over the corpus, dBFS, without its sign
set(CORPUS_PEAK "-1") # sample peak the clips are scaled to in the second series, dBFS
set(CORPUS_PEAK_M100_HIGH "+2.9") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 100% seen on the whole corpus
set(CORPUS_PEAK_M100_HIGH_ABS "2.9") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 100% seen on the whole corpus, without its sign
set(CORPUS_PEAK_M100_NAME "mime-guitars") # the clip with the largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 100%
set(CORPUS_PEAK_M25_HIGH "-0.7") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 25% seen on the whole corpus
set(CORPUS_PEAK_M25_HIGH_ABS "0.7") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 25% seen on the whole corpus, without its sign
set(CORPUS_PEAK_M25_NAME "battle") # the clip with the largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 25%
set(CORPUS_PEAK_M50_HIGH "+0.1") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 50% seen on the whole corpus
set(CORPUS_PEAK_M50_HIGH_ABS "0.1") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 50% seen on the whole corpus, without its sign
set(CORPUS_PEAK_M50_NAME "battle") # the clip with the largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 50%
set(CORPUS_PEAK_M75_HIGH "+1.3") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 75% seen on the whole corpus
set(CORPUS_PEAK_M75_HIGH_ABS "1.3") # largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 75% seen on the whole corpus, without its sign
set(CORPUS_PEAK_M75_NAME "mime-guitars") # the clip with the largest output sample peak, dBFS, of the clips peaking at -1 dBFS, at BRENMOR 75%
set(CORPUS_RAINBOW_M0_HIGH "-21.5") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0%, measured on half A
set(CORPUS_RAINBOW_M0_HIGH_ABS "21.5") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0%, measured on half A, without its sign
set(CORPUS_RAINBOW_M0_LOW "-45.0") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0%, seen on the whole corpus
set(CORPUS_RAINBOW_M0_LOW_ABS "45.0") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 0%, seen on the whole corpus, without its sign
set(CORPUS_RAINBOW_M100_HIGH "-14.0") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100%, measured on half A
set(CORPUS_RAINBOW_M100_HIGH_ABS "14.0") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_RAINBOW_M100_LOW "-37.5") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100%, seen on the whole corpus
set(CORPUS_RAINBOW_M100_LOW_ABS "37.5") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 100%, seen on the whole corpus, without its sign
set(CORPUS_RAINBOW_M50_HIGH "-19.5") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50%, measured on half A
set(CORPUS_RAINBOW_M50_HIGH_ABS "19.5") # highest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_RAINBOW_M50_LOW "-43.0") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50%, seen on the whole corpus
set(CORPUS_RAINBOW_M50_LOW_ABS "43.0") # lowest side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR 50%, seen on the whole corpus, without its sign
set(CORPUS_RECORDINGS "39") # corpus clips cut from recordings
set(CORPUS_RENDERED "7") # corpus clips rendered from General MIDI files
set(CORPUS_RISK_IN_HIGH "95%") # highest share of the time in PHASE RISK as the clips come in over the whole corpus
set(CORPUS_RISK_IN_LOW "0%") # lowest share of the time in PHASE RISK as the clips come in over the whole corpus
set(CORPUS_RISK_RISERS "20") # clips whose PHASE RISK time grows by more than 5 points at BRENMOR 100% over the whole corpus
set(CORPUS_RISK_RISERS_A "7") # clips whose PHASE RISK time grows by more than 5 points at BRENMOR 100% in half A
set(CORPUS_RISK_RISERS_B "13") # clips whose PHASE RISK time grows by more than 5 points at BRENMOR 100% in half B
set(CORPUS_RISK_RISE_HIGH "42%") # largest growth of the PHASE RISK time, points, at BRENMOR 100% seen on the whole corpus
set(CORPUS_RISK_RISE_NAME "blupi-theme") # the clip with the largest growth of the PHASE RISK time, points, at BRENMOR 100%
set(CORPUS_SCALED_TP_IN_HIGH "-0.5") # highest input true peak, dBTP, of the clips peaking at -1 dBFS over the whole corpus
set(CORPUS_SCALED_TP_IN_HIGH_ABS "0.5") # highest input true peak, dBTP, of the clips peaking at -1 dBFS over the whole corpus, without its sign
set(CORPUS_SCALED_TP_IN_LOW "-1.0") # lowest input true peak, dBTP, of the clips peaking at -1 dBFS over the whole corpus
set(CORPUS_SCALED_TP_IN_LOW_ABS "1.0") # lowest input true peak, dBTP, of the clips peaking at -1 dBFS over the whole corpus, without its sign
set(CORPUS_SHARE_B0_HIGH "88.4%") # highest share of the side energy in band below 120 Hz over the corpus
set(CORPUS_SHARE_B0_LOW "0.0%") # lowest share of the side energy in band below 120 Hz over the corpus
set(CORPUS_SHARE_B1_HIGH "81.7%") # highest share of the side energy in band 120-350 Hz over the corpus
set(CORPUS_SHARE_B1_LOW "0.3%") # lowest share of the side energy in band 120-350 Hz over the corpus
set(CORPUS_SHARE_B2_HIGH "87.0%") # highest share of the side energy in band 350 Hz-2 kHz over the corpus
set(CORPUS_SHARE_B2_LOW "2.3%") # lowest share of the side energy in band 350 Hz-2 kHz over the corpus
set(CORPUS_SHARE_B3_HIGH "63.3%") # highest share of the side energy in band 2-8 kHz over the corpus
set(CORPUS_SHARE_B3_LOW "0.0%") # lowest share of the side energy in band 2-8 kHz over the corpus
set(CORPUS_SHARE_B4_HIGH "27.9%") # highest share of the side energy in band above 8 kHz over the corpus
set(CORPUS_SHARE_B4_LOW "0.0%") # lowest share of the side energy in band above 8 kHz over the corpus
set(CORPUS_SM_IN_HIGH "+3.1") # highest side/mid, dB, as the clips come in over the whole corpus
set(CORPUS_SM_IN_HIGH_ABS "3.1") # highest side/mid, dB, as the clips come in over the whole corpus, without its sign
set(CORPUS_SM_IN_LOW "-25.5") # lowest side/mid, dB, as the clips come in over the whole corpus
set(CORPUS_SM_IN_LOW_ABS "25.5") # lowest side/mid, dB, as the clips come in over the whole corpus, without its sign
set(CORPUS_TABLE "| clip | character | made from | half | from the package | file | SHA-256 |
|---|---|---|---|---|---|---|
| bill-bailey | band, swing | rendered | A | `mma=21.09-1` | `bill-bailey.mid` | `d96d7953baca661a...` |
| when-or-where | band, ballad | rendered | B | `mma=21.09-1` | `when-or-where.mid` | `b3b09e6907ca9f5e...` |
| rock-groove | band, rock | rendered | A | `mma=21.09-1` | `rockgroove.mid` | `6daf13a1f5a43942...` |
| metal-groove | drums, metal | rendered | B | `mma=21.09-1` | `metal1.mid` | `ac6e533aaefa8bdd...` |
| deep-river | solo piano and pads | rendered | A | `mma=21.09-1` | `deep-river.mid` | `6353eec753d4dd9c...` |
| blupi-theme | game score, GM | rendered | B | `planetblupi-music-midi=1.15.1-1` | `music002.mid` | `ea9712636c68b217...` |
| blupi-pads | game score, GM | rendered | A | `planetblupi-music-midi=1.15.1-1` | `music005.mid` | `8187f3d9ee34d78e...` |
| bubble-main | electronic | recording | B | `frozen-bubble-data=2.212-13` | `frozen-mainzik-1p.ogg` | `7704fcd44eda9f6f...` |
| bubble-intro | electronic | recording | A | `frozen-bubble-data=2.212-13` | `introzik.ogg` | `7e8ac71c4d79f462...` |
| pingus-five | tracker, game score | tracker | B | `pingus-data=0.7.6-6` | `pingus-5.it` | `554512035edb297a...` |
| pingus-cancan | tracker, game score | tracker | A | `pingus-data=0.7.6-6` | `gd-cancn.it` | `193ed200bc9316d7...` |
| armygeddon | metal, loud master | recording | A | `fretsonfire-songs-muldjord=2.dfsg-3` | `song.ogg` | `3912690dfdf264df...` |
| chaos-god | metal, loud master | recording | B | `fretsonfire-songs-muldjord=2.dfsg-3` | `song.ogg` | `e3ea47b66cfcacc8...` |
| degeneration | metal, loud master | recording | A | `fretsonfire-songs-muldjord=2.dfsg-3` | `song.ogg` | `37c8afa938c155af...` |
| mutilated-mime | metal, loud master | recording | B | `fretsonfire-songs-muldjord=2.dfsg-3` | `song.ogg` | `91e2197f397b9f07...` |
| mime-guitars | metal, double-tracked guitars | recording | A | `fretsonfire-songs-muldjord=2.dfsg-3` | `guitar.ogg` | `a226edce4d8f0e46...` |
| degeneration-guitars | metal, double-tracked guitars | recording | B | `fretsonfire-songs-muldjord=2.dfsg-3` | `guitar.ogg` | `efce4fe1692b70b0...` |
| chaosland | rock | recording | A | `fretsonfire-songs-sectoid=1.dfsg-4` | `song.ogg` | `f6da011002059676...` |
| feelings | rock | recording | B | `fretsonfire-songs-sectoid=1.dfsg-4` | `song.ogg` | `8f3b11be42b4caf1...` |
| metal-madness | metal | recording | A | `fretsonfire-songs-sectoid=1.dfsg-4` | `song.ogg` | `22d096855d628c1f...` |
| war-of-freedom | rock | recording | B | `fretsonfire-songs-sectoid=1.dfsg-4` | `song.ogg` | `b44e3c119d36cac6...` |
| battle | orchestral, wide | recording | A | `wesnoth-1.18-music=1:1.18.5-1` | `battle.ogg` | `2f944dc8c1caed80...` |
| vengeful | orchestral, loud | recording | B | `wesnoth-1.18-music=1:1.18.5-1` | `vengeful.ogg` | `8d87dc46a5731c7c...` |
| deep-path | orchestral, wide | recording | A | `wesnoth-1.18-music=1:1.18.5-1` | `the_deep_path.ogg` | `afaf83459ba52ddf...` |
| heroes-rite | orchestral, wide | recording | B | `wesnoth-1.18-music=1:1.18.5-1` | `heroes_rite.ogg` | `e35cc04e15528a0b...` |
| into-the-shadows | orchestral, wide | recording | A | `wesnoth-1.18-music=1:1.18.5-1` | `into_the_shadows.ogg` | `bc311e66730a5724...` |
| elvish-theme | acoustic, wide | recording | B | `wesnoth-1.18-music=1:1.18.5-1` | `elvish-theme.ogg` | `2242cc00fb6bbc08...` |
| knalgan-theme | acoustic folk | recording | A | `wesnoth-1.18-music=1:1.18.5-1` | `knalgan_theme.ogg` | `62344c629fb8c4c4...` |
| minstrels | acoustic folk | recording | B | `wesnoth-1.18-music=1:1.18.5-1` | `traveling_minstrels.ogg` | `3599c51b74373ec1...` |
| deprecation | electronic, ambient | recording | A | `singularity-music=007-2` | `Deprecation.ogg` | `770405545ce04f8b...` |
| enemy-unknown | electronic | recording | B | `singularity-music=007-2` | `Enemy Unknown.ogg` | `13bc5e376c188b68...` |
| media-threat | electronic | recording | A | `singularity-music=007-2` | `Media Threat.ogg` | `623dc95bb6f38678...` |
| coherence | electronic | recording | B | `singularity-music=007-2` | `Coherence.ogg` | `5925a44f79ad86ab...` |
| hell | electronic, dense | recording | A | `hyperrogue-music=12.1q-1` | `hr3-hell.ogg` | `71cbcdbb15611510...` |
| graveyard | game score | recording | B | `hyperrogue-music=12.1q-1` | `hr3-graveyard.ogg` | `f9247e5284edcc0c...` |
| palace | game score | recording | A | `hyperrogue-music=12.1q-1` | `hr-savino-palace.ogg` | `10a692c956c00cce...` |
| jungle | game score | recording | B | `hyperrogue-music=12.1q-1` | `hr3-jungle.ogg` | `680ab254c07ca66b...` |
| electro | electronic, loud | recording | A | `domino-chain-music=1.1-6` | `electro.ogg` | `b1da0c4232163376...` |
| castle | game score | recording | B | `domino-chain-music=1.1-6` | `castle.ogg` | `58e87eeb14f4b9a4...` |
| mechanic | electronic | recording | A | `domino-chain-music=1.1-6` | `mechanic.ogg` | `759108c4300792f0...` |
| greek | game score, wide | recording | B | `domino-chain-music=1.1-6` | `greek.ogg` | `5bd23a997d12c764...` |
| aftermath-17 | electronic rock, loud | recording | A | `warzone2100-music=4.5.5deb-1` | `track17.opus` | `878f44ac1bcce058...` |
| aftermath-22 | electronic, loud | recording | B | `warzone2100-music=4.5.5deb-1` | `track22.opus` | `084c5266bf80ce8a...` |
| legacy-13 | electronic | recording | A | `warzone2100-music=4.5.5deb-1` | `track13.opus` | `b65dd40908de8aa1...` |
| legacy-14 | electronic | recording | B | `warzone2100-music=4.5.5deb-1` | `track14.opus` | `61ffe9d2e1ff8bc0...` |
| drascula-13 | game score | recording | A | `drascula-music=1.0+ds4-2` | `track13.ogg` | `f595cd6da1cc3631...` |
| drascula-2 | game score | recording | B | `drascula-music=1.0+ds4-2` | `track2.ogg` | `dcbcc7ce668b93ca...` |
| drascula-26 | game score, wide | recording | B | `drascula-music=1.0+ds4-2` | `track26.ogg` | `f070fa7400fa7047...` |") # the corpus clips, their packages and files
set(CORPUS_TOP_SHARE_MEDIAN "3.8%") # median share of the side energy above the third band edge over the corpus
set(CORPUS_TP_IN_HIGH "+2.4") # highest input true peak, dBTP, as mastered over the whole corpus
set(CORPUS_TP_IN_HIGH_ABS "2.4") # highest input true peak, dBTP, as mastered over the whole corpus, without its sign
set(CORPUS_TP_IN_LOW "-18.9") # lowest input true peak, dBTP, as mastered over the whole corpus
set(CORPUS_TP_IN_LOW_ABS "18.9") # lowest input true peak, dBTP, as mastered over the whole corpus, without its sign
set(CORPUS_TP_M100_HIGH "+2.9") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 100% seen on the whole corpus
set(CORPUS_TP_M100_HIGH_ABS "2.9") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 100% seen on the whole corpus, without its sign
set(CORPUS_TP_M100_NAME "mime-guitars") # the clip with the largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 100%
set(CORPUS_TP_M25_HIGH "-0.5") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 25% seen on the whole corpus
set(CORPUS_TP_M25_HIGH_ABS "0.5") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 25% seen on the whole corpus, without its sign
set(CORPUS_TP_M25_NAME "armygeddon") # the clip with the largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 25%
set(CORPUS_TP_M50_HIGH "+0.3") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 50% seen on the whole corpus
set(CORPUS_TP_M50_HIGH_ABS "0.3") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 50% seen on the whole corpus, without its sign
set(CORPUS_TP_M50_NAME "armygeddon") # the clip with the largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 50%
set(CORPUS_TP_M75_HIGH "+1.3") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 75% seen on the whole corpus
set(CORPUS_TP_M75_HIGH_ABS "1.3") # largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 75% seen on the whole corpus, without its sign
set(CORPUS_TP_M75_NAME "armygeddon") # the clip with the largest output true peak, dBTP, of the clips peaking at -1 dBFS, at BRENMOR 75%
set(CORPUS_TP_RISE_M100_HIGH "+4.0") # highest true peak change, dB, as mastered, at BRENMOR 100%, measured on half A
set(CORPUS_TP_RISE_M100_HIGH_ABS "4.0") # highest true peak change, dB, as mastered, at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_TP_RISE_M100_LOW "-1.0") # lowest true peak change, dB, as mastered, at BRENMOR 100%, measured on half A
set(CORPUS_TP_RISE_M100_LOW_ABS "1.0") # lowest true peak change, dB, as mastered, at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_TP_RISE_M25_HIGH "+0.5") # highest true peak change, dB, as mastered, at BRENMOR 25%, measured on half A
set(CORPUS_TP_RISE_M25_HIGH_ABS "0.5") # highest true peak change, dB, as mastered, at BRENMOR 25%, measured on half A, without its sign
set(CORPUS_TP_RISE_M25_LOW "-1.0") # lowest true peak change, dB, as mastered, at BRENMOR 25%, measured on half A
set(CORPUS_TP_RISE_M25_LOW_ABS "1.0") # lowest true peak change, dB, as mastered, at BRENMOR 25%, measured on half A, without its sign
set(CORPUS_TP_RISE_M50_HIGH "+1.5") # highest true peak change, dB, as mastered, at BRENMOR 50%, measured on half A
set(CORPUS_TP_RISE_M50_HIGH_ABS "1.5") # highest true peak change, dB, as mastered, at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_TP_RISE_M50_LOW "-2.0") # lowest true peak change, dB, as mastered, at BRENMOR 50%, measured on half A
set(CORPUS_TP_RISE_M50_LOW_ABS "2.0") # lowest true peak change, dB, as mastered, at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_TP_RISE_M75_HIGH "+2.5") # highest true peak change, dB, as mastered, at BRENMOR 75%, measured on half A
set(CORPUS_TP_RISE_M75_HIGH_ABS "2.5") # highest true peak change, dB, as mastered, at BRENMOR 75%, measured on half A, without its sign
set(CORPUS_TP_RISE_M75_LOW "-1.5") # lowest true peak change, dB, as mastered, at BRENMOR 75%, measured on half A
set(CORPUS_TP_RISE_M75_LOW_ABS "1.5") # lowest true peak change, dB, as mastered, at BRENMOR 75%, measured on half A, without its sign
set(CORPUS_TRACKERS "2") # corpus clips played from tracker modules
set(CORPUS_WIDEN_M100_HIGH "+6.0") # highest side/mid change, dB, at BRENMOR 100%, measured on half A
set(CORPUS_WIDEN_M100_HIGH_ABS "6.0") # highest side/mid change, dB, at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_WIDEN_M100_LOW "-10.0") # lowest side/mid change, dB, at BRENMOR 100%, measured on half A
set(CORPUS_WIDEN_M100_LOW_ABS "10.0") # lowest side/mid change, dB, at BRENMOR 100%, measured on half A, without its sign
set(CORPUS_WIDEN_M50_HIGH "+2.0") # highest side/mid change, dB, at BRENMOR 50%, measured on half A
set(CORPUS_WIDEN_M50_HIGH_ABS "2.0") # highest side/mid change, dB, at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_WIDEN_M50_LOW "-10.0") # lowest side/mid change, dB, at BRENMOR 50%, measured on half A
set(CORPUS_WIDEN_M50_LOW_ABS "10.0") # lowest side/mid change, dB, at BRENMOR 50%, measured on half A, without its sign
set(CORPUS_WIDER_FROM_HIGH "100%") # highest BRENMOR (in 5% steps) at which a clip that widens first comes out wider, measured on half A
set(CORPUS_WIDER_FROM_LOW "5%") # lowest BRENMOR (in 5% steps) at which a clip that widens first comes out wider, measured on half A
set(CPU_44K "0.22%") # share of one core that one instance takes at 44100 Hz
set(CPU_48K "0.24%") # share of one core that one instance takes at 48000 Hz
set(CPU_MACHINE "AMD EPYC, 15 cores") # the machine the benchmark ran on
set(CPU_NS_PER_FRAME "49.4") # benchmark: processBlock time per stereo frame, ns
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
set(HEADROOM_CEILING_M0 "-1.0") # highest input true peak, dBTP, the rule allows at BRENMOR 0%
set(HEADROOM_CEILING_M0_ABS "1.0") # highest input true peak, dBTP, the rule allows at BRENMOR 0%, without its sign
set(HEADROOM_CEILING_M10 "-2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 10%
set(HEADROOM_CEILING_M100 "-5.5") # highest input true peak, dBTP, the rule allows at BRENMOR 100%
set(HEADROOM_CEILING_M100_ABS "5.5") # highest input true peak, dBTP, the rule allows at BRENMOR 100%, without its sign
set(HEADROOM_CEILING_M10_ABS "2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 10%, without its sign
set(HEADROOM_CEILING_M15 "-2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 15%
set(HEADROOM_CEILING_M15_ABS "2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 15%, without its sign
set(HEADROOM_CEILING_M20 "-2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 20%
set(HEADROOM_CEILING_M20_ABS "2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 20%, without its sign
set(HEADROOM_CEILING_M25 "-2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 25%
set(HEADROOM_CEILING_M25_ABS "2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 25%, without its sign
set(HEADROOM_CEILING_M30 "-2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 30%
set(HEADROOM_CEILING_M30_ABS "2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 30%, without its sign
set(HEADROOM_CEILING_M35 "-2.5") # highest input true peak, dBTP, the rule allows at BRENMOR 35%
set(HEADROOM_CEILING_M35_ABS "2.5") # highest input true peak, dBTP, the rule allows at BRENMOR 35%, without its sign
set(HEADROOM_CEILING_M40 "-2.5") # highest input true peak, dBTP, the rule allows at BRENMOR 40%
set(HEADROOM_CEILING_M40_ABS "2.5") # highest input true peak, dBTP, the rule allows at BRENMOR 40%, without its sign
set(HEADROOM_CEILING_M45 "-2.5") # highest input true peak, dBTP, the rule allows at BRENMOR 45%
set(HEADROOM_CEILING_M45_ABS "2.5") # highest input true peak, dBTP, the rule allows at BRENMOR 45%, without its sign
set(HEADROOM_CEILING_M5 "-2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 5%
set(HEADROOM_CEILING_M50 "-3.0") # highest input true peak, dBTP, the rule allows at BRENMOR 50%
set(HEADROOM_CEILING_M50_ABS "3.0") # highest input true peak, dBTP, the rule allows at BRENMOR 50%, without its sign
set(HEADROOM_CEILING_M55 "-3.0") # highest input true peak, dBTP, the rule allows at BRENMOR 55%
set(HEADROOM_CEILING_M55_ABS "3.0") # highest input true peak, dBTP, the rule allows at BRENMOR 55%, without its sign
set(HEADROOM_CEILING_M5_ABS "2.0") # highest input true peak, dBTP, the rule allows at BRENMOR 5%, without its sign
set(HEADROOM_CEILING_M60 "-3.5") # highest input true peak, dBTP, the rule allows at BRENMOR 60%
set(HEADROOM_CEILING_M60_ABS "3.5") # highest input true peak, dBTP, the rule allows at BRENMOR 60%, without its sign
set(HEADROOM_CEILING_M65 "-3.5") # highest input true peak, dBTP, the rule allows at BRENMOR 65%
set(HEADROOM_CEILING_M65_ABS "3.5") # highest input true peak, dBTP, the rule allows at BRENMOR 65%, without its sign
set(HEADROOM_CEILING_M70 "-4.0") # highest input true peak, dBTP, the rule allows at BRENMOR 70%
set(HEADROOM_CEILING_M70_ABS "4.0") # highest input true peak, dBTP, the rule allows at BRENMOR 70%, without its sign
set(HEADROOM_CEILING_M75 "-4.0") # highest input true peak, dBTP, the rule allows at BRENMOR 75%
set(HEADROOM_CEILING_M75_ABS "4.0") # highest input true peak, dBTP, the rule allows at BRENMOR 75%, without its sign
set(HEADROOM_CEILING_M80 "-4.5") # highest input true peak, dBTP, the rule allows at BRENMOR 80%
set(HEADROOM_CEILING_M80_ABS "4.5") # highest input true peak, dBTP, the rule allows at BRENMOR 80%, without its sign
set(HEADROOM_CEILING_M85 "-4.5") # highest input true peak, dBTP, the rule allows at BRENMOR 85%
set(HEADROOM_CEILING_M85_ABS "4.5") # highest input true peak, dBTP, the rule allows at BRENMOR 85%, without its sign
set(HEADROOM_CEILING_M90 "-5.0") # highest input true peak, dBTP, the rule allows at BRENMOR 90%
set(HEADROOM_CEILING_M90_ABS "5.0") # highest input true peak, dBTP, the rule allows at BRENMOR 90%, without its sign
set(HEADROOM_CEILING_M95 "-5.0") # highest input true peak, dBTP, the rule allows at BRENMOR 95%
set(HEADROOM_CEILING_M95_ABS "5.0") # highest input true peak, dBTP, the rule allows at BRENMOR 95%, without its sign
set(HEADROOM_M0 "0.0") # headroom under -1 dBTP the input needs at BRENMOR 0%, dB
set(HEADROOM_M0_ABS "0.0") # headroom under -1 dBTP the input needs at BRENMOR 0%, dB, without its sign
set(HEADROOM_M10 "+1.0") # headroom under -1 dBTP the input needs at BRENMOR 10%, dB
set(HEADROOM_M100 "+4.5") # headroom under -1 dBTP the input needs at BRENMOR 100%, dB
set(HEADROOM_M100_ABS "4.5") # headroom under -1 dBTP the input needs at BRENMOR 100%, dB, without its sign
set(HEADROOM_M10_ABS "1.0") # headroom under -1 dBTP the input needs at BRENMOR 10%, dB, without its sign
set(HEADROOM_M15 "+1.0") # headroom under -1 dBTP the input needs at BRENMOR 15%, dB
set(HEADROOM_M15_ABS "1.0") # headroom under -1 dBTP the input needs at BRENMOR 15%, dB, without its sign
set(HEADROOM_M20 "+1.0") # headroom under -1 dBTP the input needs at BRENMOR 20%, dB
set(HEADROOM_M20_ABS "1.0") # headroom under -1 dBTP the input needs at BRENMOR 20%, dB, without its sign
set(HEADROOM_M25 "+1.0") # headroom under -1 dBTP the input needs at BRENMOR 25%, dB
set(HEADROOM_M25_ABS "1.0") # headroom under -1 dBTP the input needs at BRENMOR 25%, dB, without its sign
set(HEADROOM_M30 "+1.0") # headroom under -1 dBTP the input needs at BRENMOR 30%, dB
set(HEADROOM_M30_ABS "1.0") # headroom under -1 dBTP the input needs at BRENMOR 30%, dB, without its sign
set(HEADROOM_M35 "+1.5") # headroom under -1 dBTP the input needs at BRENMOR 35%, dB
set(HEADROOM_M35_ABS "1.5") # headroom under -1 dBTP the input needs at BRENMOR 35%, dB, without its sign
set(HEADROOM_M40 "+1.5") # headroom under -1 dBTP the input needs at BRENMOR 40%, dB
set(HEADROOM_M40_ABS "1.5") # headroom under -1 dBTP the input needs at BRENMOR 40%, dB, without its sign
set(HEADROOM_M45 "+1.5") # headroom under -1 dBTP the input needs at BRENMOR 45%, dB
set(HEADROOM_M45_ABS "1.5") # headroom under -1 dBTP the input needs at BRENMOR 45%, dB, without its sign
set(HEADROOM_M5 "+1.0") # headroom under -1 dBTP the input needs at BRENMOR 5%, dB
set(HEADROOM_M50 "+2.0") # headroom under -1 dBTP the input needs at BRENMOR 50%, dB
set(HEADROOM_M50_ABS "2.0") # headroom under -1 dBTP the input needs at BRENMOR 50%, dB, without its sign
set(HEADROOM_M55 "+2.0") # headroom under -1 dBTP the input needs at BRENMOR 55%, dB
set(HEADROOM_M55_ABS "2.0") # headroom under -1 dBTP the input needs at BRENMOR 55%, dB, without its sign
set(HEADROOM_M5_ABS "1.0") # headroom under -1 dBTP the input needs at BRENMOR 5%, dB, without its sign
set(HEADROOM_M60 "+2.5") # headroom under -1 dBTP the input needs at BRENMOR 60%, dB
set(HEADROOM_M60_ABS "2.5") # headroom under -1 dBTP the input needs at BRENMOR 60%, dB, without its sign
set(HEADROOM_M65 "+2.5") # headroom under -1 dBTP the input needs at BRENMOR 65%, dB
set(HEADROOM_M65_ABS "2.5") # headroom under -1 dBTP the input needs at BRENMOR 65%, dB, without its sign
set(HEADROOM_M70 "+3.0") # headroom under -1 dBTP the input needs at BRENMOR 70%, dB
set(HEADROOM_M70_ABS "3.0") # headroom under -1 dBTP the input needs at BRENMOR 70%, dB, without its sign
set(HEADROOM_M75 "+3.0") # headroom under -1 dBTP the input needs at BRENMOR 75%, dB
set(HEADROOM_M75_ABS "3.0") # headroom under -1 dBTP the input needs at BRENMOR 75%, dB, without its sign
set(HEADROOM_M80 "+3.5") # headroom under -1 dBTP the input needs at BRENMOR 80%, dB
set(HEADROOM_M80_ABS "3.5") # headroom under -1 dBTP the input needs at BRENMOR 80%, dB, without its sign
set(HEADROOM_M85 "+3.5") # headroom under -1 dBTP the input needs at BRENMOR 85%, dB
set(HEADROOM_M85_ABS "3.5") # headroom under -1 dBTP the input needs at BRENMOR 85%, dB, without its sign
set(HEADROOM_M90 "+4.0") # headroom under -1 dBTP the input needs at BRENMOR 90%, dB
set(HEADROOM_M90_ABS "4.0") # headroom under -1 dBTP the input needs at BRENMOR 90%, dB, without its sign
set(HEADROOM_M95 "+4.0") # headroom under -1 dBTP the input needs at BRENMOR 95%, dB
set(HEADROOM_M95_ABS "4.0") # headroom under -1 dBTP the input needs at BRENMOR 95%, dB, without its sign
set(HEADROOM_MARGIN "+0.5") # margin the headroom rule adds to the largest rise of the measured half, dB
set(HEADROOM_MARGIN_ABS "0.5") # margin the headroom rule adds to the largest rise of the measured half, dB, without its sign
set(HEADROOM_TABLE "| BRENMOR | 0% | 10% | 20% | 30% | 40% | 50% | 60% | 70% | 80% | 90% | 100% |
|---|---|---|---|---|---|---|---|---|---|---|---|
| input true peak at most | -1.0 | -2.0 | -2.0 | -2.0 | -2.5 | -3.0 | -3.5 | -4.0 | -4.5 | -5.0 | -5.5 |
| highest output true peak seen | -1.0 | -1.9 | -1.8 | -1.6 | -1.8 | -1.9 | -1.8 | -1.8 | -1.8 | -1.6 | -1.3 |") # the headroom rule at every 10% of BRENMOR, dBTP, with the highest output true peak seen
set(HEADROOM_WORST_AT "95%") # the BRENMOR at which it comes closest
set(HEADROOM_WORST_DBTP "-1.2") # its output true peak, dBTP, following the rule
set(HEADROOM_WORST_DBTP_ABS "1.2") # its output true peak, dBTP, following the rule, without its sign
set(HEADROOM_WORST_NAME "mime-guitars") # the clip that comes closest to -1 dBTP following the headroom rule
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
