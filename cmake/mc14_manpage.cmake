# Writes the manual page of mc14 from its own help texts: help2man reads `mc14 --help` and `--version`,
# and a VERBS section gathers each verb's `mc14 <verb> --help`, so the page never says other than the host.
# Called with -DMC14=<the host> -DHELP2MAN=<help2man> -DOUT=<mc14.1> -DWORK=<scratch folder>.
execute_process(COMMAND ${MC14} --help OUTPUT_VARIABLE usage RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "mc14 --help failed")
endif()
string(REGEX MATCHALL "\n  [a-z]+" verbs "${usage}")
string(CONCAT include "[DESCRIPTION]\nThe command-line host of the MorielCommuns14 library: late binding on its classes, its value\n"
            "tables, e-tariff texts, document merge, time functions, spelling, and a JSON-lines automation host.\n\n"
            "[EXIT STATUS]\n0 on success, 1 when the answer is \"no\" (spelling findings, a refused or empty merge),\n"
            "2 on a usage or runtime error, reported on standard error as \"mc14 <verb>: error <n>: <description>\".\n\n"
            "[VERBS]\n")
foreach(v ${verbs})
  string(STRIP "${v}" v)
  execute_process(COMMAND ${MC14} ${v} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "mc14 ${v} --help failed")
  endif()
  # Backslashes and leading dots or quotes would be read as roff requests.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
  string(APPEND include ".SS ${v}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND include "\n[SEE ALSO]\nhunspell(1)\n")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/mc14.h2m "${include}")
# help2man re-encodes a program path that is not ASCII (a checkout in ".../Développement/"): it is run in
# the scratch folder on a link named ./mc14, every path it is given relative.
file(REMOVE ${WORK}/mc14)
file(CREATE_LINK ${MC14} ${WORK}/mc14 SYMBOLIC COPY_ON_ERROR)
execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1
                        "--name=host of the MorielCommuns14 library" --include=mc14.h2m --output=mc14.1.new ./mc14
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
file(REMOVE ${WORK}/mc14)
if(rc)
  message(FATAL_ERROR "help2man failed")
endif()
file(RENAME ${WORK}/mc14.1.new ${OUT})
