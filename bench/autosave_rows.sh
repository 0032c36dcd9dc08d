# Sourced by bench/run: the autosave at 100,000 symbols. The main thread's steps (a look for
# changes a few times a second; then, in separate turns of the event loop, slices of formatting
# and the image taken in one step, after one change or after as many as that step formats at
# most), the write on the writer thread, and the whole program's longest event-loop turn while a
# change is autosaved: the pause the user can feel.
row "autosave: look for changes" "" bench_autosave BM_AutosaveLook 100000
row "autosave: longest formatting slice" "" bench_autosave BM_AutosaveSlice 100000
row "autosave: image, 1 object changed" "" bench_autosave BM_AutosaveTake/one_changed 100000
row "autosave: image, 1000 changed" "" bench_autosave BM_AutosaveTake/most_changed 100000
row "autosave: write (writer thread)" "" bench_autosave BM_AutosaveWrite 100000
row "autosave: longest event-loop turn" "<= 20 ms at 100,000" bench_autosave BM_AutosavePause 100000
