# Sourced by bench/run: the rows of the autosave's main-thread steps and of its write on the
# writer thread. One turn of the event loop runs a look, then either a slice or an image (at most
# 1000 objects formatted in it) after a short slice: the longest pause an autosave can cause is
# at most the first row plus the larger of the second and the fourth (plus half a slice).
row "autosave: look for changes" "<= 20 ms at 100,000" bench_autosave BM_AutosaveLook 100000
row "autosave: longest formatting slice" "<= 20 ms at 100,000" bench_autosave BM_AutosaveSlice 100000
row "autosave: image, 1 object changed" "<= 20 ms at 100,000" bench_autosave BM_AutosaveTake/one_changed 100000
row "autosave: image, 1000 changed" "<= 20 ms at 100,000" bench_autosave BM_AutosaveTake/most_changed 100000
row "autosave: write (writer thread)" "" bench_autosave BM_AutosaveWrite 100000
row "autosave: longest event-loop turn" "<= 20 ms at 100,000" bench_autosave BM_AutosavePause 100000
