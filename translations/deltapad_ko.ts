<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en">
<context>
    <name>LearningCurve</name>
    <message>
        <source>built-in digits</source>
        <translation>기본 숫자</translation>
    </message>
    <message>
        <source>&amp;Clear earlier runs</source>
        <translation>이전 실행 지우기(&amp;C)</translation>
    </message>
    <message>
        <source>Keep only the current run&apos;s learning curve</source>
        <translation>현재 실행의 학습 곡선만 남깁니다.</translation>
    </message>
    <message>
        <source>rate %1, 1 epoch, %2</source>
        <translation>학습률 %1, 1 에포크, %2</translation>
    </message>
    <message>
        <source>rate %1, %2 epochs, %3</source>
        <translation>학습률 %1, %2 에포크, %3</translation>
    </message>
    <message>
        <source>epoch %1: TSS %2</source>
        <translation>에포크 %1: TSS %2</translation>
    </message>
    <message>
        <source>Click to hide or show this run.</source>
        <translation>클릭하면 이 실행을 숨기거나 다시 보여 줍니다.</translation>
    </message>
    <message>
        <source>Learning curve runs</source>
        <translation>학습 곡선의 실행 목록</translation>
    </message>
    <message>
        <source>%1 of %2 runs shown.</source>
        <translation>실행 %2개 중 %1개를 보여 줍니다.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Pause</source>
        <translation>일시 정지(&amp;P)</translation>
    </message>
    <message>
        <source>Pause or resume the run</source>
        <translation>실행을 일시 정지하거나 다시 계속합니다.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>중지(&amp;T)</translation>
    </message>
    <message>
        <source>End the run now</source>
        <translation>실행을 지금 끝냅니다.</translation>
    </message>
    <message>
        <source>S&amp;lower</source>
        <translation>느리게(&amp;L)</translation>
    </message>
    <message>
        <source>Show fewer rows per second</source>
        <translation>1초에 보여 주는 행을 줄입니다.</translation>
    </message>
    <message>
        <source>&amp;Faster</source>
        <translation>빠르게(&amp;F)</translation>
    </message>
    <message>
        <source>Show more rows per second</source>
        <translation>1초에 보여 주는 행을 늘립니다.</translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>한 단계(&amp;S)</translation>
    </message>
    <message>
        <source>Show one more row, then pause</source>
        <translation>한 행을 더 보여 준 뒤 일시 정지합니다.</translation>
    </message>
    <message>
        <source>Step &amp;epoch</source>
        <translation>한 에포크(&amp;E)</translation>
    </message>
    <message>
        <source>Show the rows up to the next TSS row, then pause</source>
        <translation>다음 TSS 행까지 보여 준 뒤 일시 정지합니다.</translation>
    </message>
    <message>
        <source>&amp;Follow the newest row</source>
        <translation>최신 행 따라가기(&amp;F)</translation>
    </message>
    <message>
        <source>While a run is paced, keep its newest row in view</source>
        <translation>실행을 느리게 보는 동안 가장 최근 행을 계속 화면에 보여 줍니다.</translation>
    </message>
    <message>
        <source>Follow the &amp;run</source>
        <translation>실행 따라가기(&amp;R)</translation>
    </message>
    <message>
        <source>Show the run&apos;s newest step again in place of the selected row (Escape in the grid)</source>
        <translation>선택한 행 대신 실행의 가장 최근 단계를 다시 보여 줍니다 (표에서 Esc 키).</translation>
    </message>
    <message>
        <source>Save trace as &amp;CSV…</source>
        <translation>학습 기록을 CSV로 저장(&amp;C)…</translation>
    </message>
    <message>
        <source>Write every row of the trace to a CSV file for a spreadsheet</source>
        <translation>스프레드시트에서 쓸 수 있도록 학습 기록의 모든 행을 CSV 파일로 저장합니다.</translation>
    </message>
    <message>
        <source>Save &amp;picture…</source>
        <translation>그림 저장(&amp;P)…</translation>
    </message>
    <message>
        <source>Save a view or the whole window as a PNG or SVG picture</source>
        <translation>보기 하나 또는 창 전체를 PNG나 SVG 그림으로 저장합니다.</translation>
    </message>
    <message>
        <source>Cop&amp;y picture</source>
        <translation>그림 복사(&amp;Y)</translation>
    </message>
    <message>
        <source>Put a picture of a view or the whole window on the clipboard</source>
        <translation>보기 하나 또는 창 전체의 그림을 클립보드에 넣습니다.</translation>
    </message>
    <message>
        <source>Save run s&amp;ummary…</source>
        <translation>실행 요약 저장(&amp;U)…</translation>
    </message>
    <message>
        <source>Write the settings, the result and the trained weights of the last run as JSON</source>
        <translation>마지막 실행의 설정, 결과, 학습된 가중치를 JSON 파일로 저장합니다.</translation>
    </message>
    <message>
        <source>Learning curve</source>
        <translation>학습 곡선</translation>
    </message>
    <message>
        <source>Weight map</source>
        <translation>가중치 지도</translation>
    </message>
    <message>
        <source>Learning rate</source>
        <translation>학습률</translation>
    </message>
    <message>
        <source>Whole window</source>
        <translation>창 전체</translation>
    </message>
    <message>
        <source>Save trace as CSV</source>
        <translation type="vanished">학습 기록을 CSV로 저장</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="vanished">CSV 파일 (*.csv);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Save run summary</source>
        <translation type="vanished">실행 요약 저장</translation>
    </message>
    <message>
        <source>JSON files (*.json);;All files (*)</source>
        <translation type="vanished">JSON 파일 (*.json);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>끝내기(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>실행(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Train</source>
        <translation>학습 하기(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>보기(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>사용 설명서(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About deltapad</source>
        <translation>델타패드 정보(&amp;A)</translation>
    </message>
    <message>
        <source>Run controls</source>
        <translation>실행 도구</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>Rows shown per second (F7 slower, F8 faster)</source>
        <translation>1초에 보여 주는 행의 수입니다 (F7 느리게, F8 빠르게).</translation>
    </message>
    <message>
        <source>Full speed</source>
        <translation>최고 속도</translation>
    </message>
    <message>
        <source>1 row/s</source>
        <translation>초당 1행</translation>
    </message>
    <message>
        <source>%1 rows/s</source>
        <translation>초당 %1행</translation>
    </message>
    <message>
        <source>Run state</source>
        <translation>실행 상태</translation>
    </message>
    <message>
        <source>Epoch</source>
        <translation>에포크</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>행</translation>
    </message>
    <message>
        <source>Rows per second</source>
        <translation>초당 행 수</translation>
    </message>
    <message>
        <source>Explain step</source>
        <translation>단계 설명</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>The selection holds %L1 cells, more than can be copied without keeping the window waiting. Save the whole trace with File &gt; Save trace as CSV… (Ctrl+S), or select fewer rows.</source>
        <translation>선택한 셀이 %L1개입니다. 창을 멈추지 않고 복사할 수 있는 양보다 많습니다. 파일 &gt; 학습 기록을 CSV로 저장…(Ctrl+S)으로 학습 기록 전체를 저장하거나, 행을 더 적게 선택하세요.</translation>
    </message>
    <message>
        <source>Run stopped</source>
        <translation>실행 중지</translation>
    </message>
    <message>
        <source>The run was stopped because its trace reached %1 MB, half of the memory that was free when the run started. Every row so far is kept, and the recognition test uses the weights of the last row.</source>
        <translation>학습 기록이 %1 MB에 이르러 실행을 중지했습니다. 이는 실행을 시작할 때 남아 있던 메모리의 절반입니다. 지금까지의 행은 모두 남아 있고, 인식 테스트는 마지막 행의 가중치를 사용합니다.</translation>
    </message>
    <message>
        <source>deltapad user guide</source>
        <translation>델타패드 사용 설명서</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>사용 설명서</translation>
    </message>
    <message>
        <source>About deltapad</source>
        <translation>델타패드 정보</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;deltapad %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Shows how one linear unit (25 inputs, no bias, no activation) learns 5×5 patterns by the online delta rule, step by step.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;델타패드 %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;선형 뉴런 하나(입력 25개, 편향 없음, 활성화 함수 없음)가 온라인 델타 규칙으로 5×5 패턴을 배우는 과정을 한 단계씩 보여 줍니다.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>PatternEditor</name>
    <message>
        <source>Edit patterns</source>
        <translation>패턴 편집</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>패턴</translation>
    </message>
    <message>
        <source>Pi&amp;xels:</source>
        <translation>픽셀(&amp;X):</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>목표값</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>목표값(&amp;T):</translation>
    </message>
    <message>
        <source>Not a number: type a number such as 12.5 or 12,5</source>
        <translation>숫자가 아닙니다. 12.5나 12,5와 같이 숫자를 입력하세요.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>추가(&amp;A)</translation>
    </message>
    <message>
        <source>Adds a blank pattern at the end</source>
        <translation>맨 끝에 빈 패턴을 추가합니다.</translation>
    </message>
    <message>
        <source>&amp;Duplicate</source>
        <translation>복제(&amp;D)</translation>
    </message>
    <message>
        <source>Adds a copy of the selected pattern after it</source>
        <translation>선택한 패턴을 복사해 바로 뒤에 추가합니다.</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>삭제(&amp;L)</translation>
    </message>
    <message>
        <source>Removes the selected pattern</source>
        <translation>선택한 패턴을 지웁니다.</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>위로(&amp;U)</translation>
    </message>
    <message>
        <source>Presents the selected pattern one place earlier</source>
        <translation>선택한 패턴을 한 자리 먼저 제시합니다.</translation>
    </message>
    <message>
        <source>Move dow&amp;n</source>
        <translation>아래로(&amp;N)</translation>
    </message>
    <message>
        <source>Presents the selected pattern one place later</source>
        <translation>선택한 패턴을 한 자리 나중에 제시합니다.</translation>
    </message>
    <message>
        <source>Add the pad&apos;s dra&amp;wing</source>
        <translation>패드 그림 추가(&amp;W)</translation>
    </message>
    <message>
        <source>Adds the drawing on the window&apos;s pad at the end</source>
        <translation>창의 패드에 그린 그림을 맨 끝에 추가합니다.</translation>
    </message>
    <message>
        <source>&amp;Built-in digits</source>
        <translation>기본 숫자(&amp;B)</translation>
    </message>
    <message>
        <source>Replaces every pattern by the eleven built-in ones</source>
        <translation>모든 패턴을 기본 패턴 11개로 바꿉니다.</translation>
    </message>
    <message>
        <source>%1. target %2</source>
        <translation>%1. 목표값 %2</translation>
    </message>
    <message>
        <source>%1. target not a number</source>
        <translation>%1. 목표값이 숫자가 아님</translation>
    </message>
    <message>
        <source>&amp;Patterns: %1 (1 to %2)</source>
        <translation>패턴(&amp;P): %1개 (1~%2개)</translation>
    </message>
    <message>
        <source>The output the unit should learn for this pattern</source>
        <translation>이 패턴에 대해 뉴런이 배워야 할 출력입니다.</translation>
    </message>
</context>
<context>
    <name>PatternSetActions</name>
    <message>
        <source>&amp;Edit patterns…</source>
        <translation>패턴 편집(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Open patterns…</source>
        <translation>패턴 열기(&amp;O)…</translation>
    </message>
    <message>
        <source>Save patterns &amp;as…</source>
        <translation>패턴을 다른 이름으로 저장(&amp;A)…</translation>
    </message>
    <message>
        <source>Edit, draw, add and remove the patterns the unit learns</source>
        <translation>뉴런이 배울 패턴을 고치고, 그리고, 추가하고, 지웁니다.</translation>
    </message>
    <message>
        <source>Train on the patterns of a pattern file</source>
        <translation>패턴 파일의 패턴으로 학습합니다.</translation>
    </message>
    <message>
        <source>Write the patterns in use to a pattern file</source>
        <translation>지금 쓰는 패턴을 패턴 파일로 저장합니다.</translation>
    </message>
    <message>
        <source>Training set</source>
        <translation>학습 패턴</translation>
    </message>
    <message>
        <source>1 pattern</source>
        <translation>패턴 1개</translation>
    </message>
    <message>
        <source>%1 patterns</source>
        <translation>패턴 %1개</translation>
    </message>
    <message>
        <source>%1, %2, edited</source>
        <translation>%1, %2, 편집됨</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, edited</source>
        <translation>%1, 편집됨</translation>
    </message>
    <message>
        <source>built-in digits</source>
        <translation>기본 숫자</translation>
    </message>
    <message>
        <source>The patterns of &quot;%1&quot; cannot be used: %2</source>
        <translation>&quot;%1&quot;의 패턴은 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The patterns could not be saved to &quot;%1&quot;: %2</source>
        <translation>패턴을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>Open patterns</source>
        <translation>패턴 열기</translation>
    </message>
    <message>
        <source>Save patterns as</source>
        <translation>패턴을 다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>패턴</translation>
    </message>
    <message>
        <source>Pattern files (*.txt);;All files (*)</source>
        <translation>패턴 파일 (*.txt);;모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>PictureDialog</name>
    <message>
        <source>the image could not be encoded</source>
        <translation>이미지를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>The picture was not saved to &quot;%1&quot;: %2</source>
        <translation>그림을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>그림 저장</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>그림 복사</translation>
    </message>
    <message>
        <source>Picture of</source>
        <translation>그림 대상</translation>
    </message>
    <message>
        <source>The part of the window the picture shows</source>
        <translation>그림에 담을 창의 부분입니다.</translation>
    </message>
    <message>
        <source>Screen resolution</source>
        <translation>화면 해상도</translation>
    </message>
    <message>
        <source>Twice the resolution, for slides</source>
        <translation>두 배 해상도 (슬라이드용)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Pixels of a PNG image; an SVG drawing scales to any size</source>
        <translation>PNG 이미지의 픽셀 크기입니다. SVG 그림은 어떤 크기로도 선명하게 늘어납니다.</translation>
    </message>
    <message>
        <source>Pixels of the image on the clipboard</source>
        <translation>클립보드에 넣을 이미지의 픽셀 크기입니다.</translation>
    </message>
    <message>
        <source>&amp;Picture of:</source>
        <translation>그림 대상(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>크기(&amp;S):</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>저장…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 이미지 (*.png);;SVG 그림 (*.svg)</translation>
    </message>
</context>
<context>
    <name>PixelGrid</name>
    <message>
        <source>Pixels</source>
        <translation>픽셀</translation>
    </message>
    <message>
        <source>Arrow keys move between pixels, Space switches a pixel on or off</source>
        <translation>화살표 키로 픽셀 사이를 옮겨 다니고, 스페이스 키로 픽셀을 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>Pixel row %1, column %2</source>
        <translation>픽셀 %1행 %2열</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message>
        <source>idle</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>running</source>
        <translation>실행 중</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>일시 정지됨</translation>
    </message>
    <message>
        <source>ended</source>
        <translation>끝남</translation>
    </message>
    <message>
        <source>stopped: the trace reached its memory limit</source>
        <translation>중지됨: 학습 기록이 메모리 한도에 이름</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>중지됨</translation>
    </message>
    <message>
        <source>epoch %1 of %2 (the negative count %3 runs as %2)</source>
        <translation>에포크 %1/%2 (음수 횟수 %3은 %2로 실행)</translation>
    </message>
    <message>
        <source>epoch %1 of %2</source>
        <translation>에포크 %1/%2</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>%1행</translation>
    </message>
    <message>
        <source>%1 rows/s</source>
        <translation>초당 %1행</translation>
    </message>
</context>
<context>
    <name>SaveFileName</name>
    <message>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>&quot;%1&quot; 파일이 이미 있습니다.
바꿔 쓰시겠습니까?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>결과값</source>
        <translation>결과값</translation>
    </message>
    <message>
        <source>미실시</source>
        <translation>미실시</translation>
    </message>
    <message>
        <source>반복횟수</source>
        <translation>반복횟수</translation>
    </message>
    <message>
        <source>학습가중치</source>
        <translation>학습가중치</translation>
    </message>
    <message>
        <source>여기에 인식코자 하는 비트맵을 그리세요</source>
        <translation>여기에 인식코자 하는 비트맵을 그리세요</translation>
    </message>
    <message>
        <source>학습 하기</source>
        <translation>학습 하기</translation>
    </message>
    <message>
        <source>인식 테스트</source>
        <translation>인식 테스트</translation>
    </message>
</context>
</TS>
